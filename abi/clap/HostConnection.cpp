/*
 * Finds the host's extension tables once and passes each plug-in request on to the host.
 * QueryHostExtensions stores a table for each id, or null when the host has none. Until it runs,
 * every table is null and the table-based calls answer false. Each call checks the table and the
 * function pointer it needs before calling. True means the call was made, or for resize and track
 * info, that the host said yes. Callback, restart and process requests need only the host record,
 * so they work before the query.
 */
#include "abi/clap/HostConnection.h"

namespace clap {
namespace helpers {

const void* HostConnection::Lookup(const char* id) const noexcept
{
  // A null host, or one without get_extension, gives null for every id. Every table then stays
  // null.
  if (!host || !host->get_extension)
    return nullptr;
  return host->get_extension(host, id);
}

const void* HostConnection::Lookup(const char* id, const char* compatId) const noexcept
{
  // The stable id wins. The compat id is tried only when the stable one finds nothing, so a host
  // offering both gets the stable table.
  const void* ext = Lookup(id);
  return ext ? ext : Lookup(compatId);
}

void HostConnection::QueryHostExtensions() noexcept
{
  // Every field is overwritten, so calling this again queries the host afresh. Extensions with no
  // typed struct here are kept as untyped pointers.
  log = static_cast<const clap_host_log_t*>(Lookup(CLAP_EXT_LOG));
  threadCheck = static_cast<const clap_host_thread_check_t*>(Lookup(CLAP_EXT_THREAD_CHECK));
  threadPool = Lookup(CLAP_EXT_THREAD_POOL);
  audioPorts = static_cast<const clap_host_audio_ports_t*>(Lookup(CLAP_EXT_AUDIO_PORTS));
  audioPortsConfig = Lookup(CLAP_EXT_AUDIO_PORTS_CONFIG);
  notePorts = static_cast<const clap_host_note_ports_t*>(Lookup(CLAP_EXT_NOTE_PORTS));
  timerSupport = Lookup(CLAP_EXT_TIMER_SUPPORT);
  posixFdSupport = Lookup(CLAP_EXT_POSIX_FD_SUPPORT);
  resourceDirectory = Lookup(CLAP_EXT_RESOURCE_DIRECTORY);
  latency = static_cast<const clap_host_latency_t*>(Lookup(CLAP_EXT_LATENCY));
  tail = static_cast<const clap_host_tail_t*>(Lookup(CLAP_EXT_TAIL));
  gui = static_cast<const clap_host_gui_t*>(Lookup(CLAP_EXT_GUI));
  params = static_cast<const clap_host_params_t*>(Lookup(CLAP_EXT_PARAMS));
  trackInfo = static_cast<const clap_host_track_info_t*>(Lookup(CLAP_EXT_TRACK_INFO, CLAP_EXT_TRACK_INFO_COMPAT));
  state = static_cast<const clap_host_state_t*>(Lookup(CLAP_EXT_STATE));
  noteName = Lookup(CLAP_EXT_NOTE_NAME);
  remoteControls = Lookup(CLAP_EXT_REMOTE_CONTROLS, CLAP_EXT_REMOTE_CONTROLS_COMPAT);
  voiceInfo = Lookup(CLAP_EXT_VOICE_INFO);
  contextMenu = Lookup(CLAP_EXT_CONTEXT_MENU, CLAP_EXT_CONTEXT_MENU_COMPAT);
  presetLoad = Lookup(CLAP_EXT_PRESET_LOAD, CLAP_EXT_PRESET_LOAD_COMPAT);
  undo = Lookup(CLAP_EXT_UNDO);
  scratchMemory = Lookup(CLAP_EXT_SCRATCH_MEMORY);
  miniCurveDisplay = Lookup(CLAP_EXT_MINI_CURVE_DISPLAY);
  webview = Lookup(CLAP_EXT_WEBVIEW);
}

bool HostConnection::HasThreadCheck() const noexcept
{
  // Both functions must be present. A table with only one counts as none, so IsMainThread never
  // calls through a null pointer.
  return threadCheck && threadCheck->is_main_thread && threadCheck->is_audio_thread;
}

bool HostConnection::IsMainThread() const noexcept { return HasThreadCheck() && threadCheck->is_main_thread(host); }

bool HostConnection::RequestCallback() const noexcept
{
  if (!host || !host->request_callback)
    return false;
  // True only means the request went out. It does not mean the host acted on it.
  host->request_callback(host);
  return true;
}

bool HostConnection::RequestRestart() const noexcept
{
  if (!host || !host->request_restart)
    return false;
  host->request_restart(host);
  return true;
}

bool HostConnection::RequestProcess() const noexcept
{
  if (!host || !host->request_process)
    return false;
  host->request_process(host);
  return true;
}

bool HostConnection::RequestFlush() const noexcept
{
  if (!params || !params->request_flush)
    return false;
  // The params table supplies the function, but the host record is what it receives.
  params->request_flush(host);
  return true;
}

bool HostConnection::LatencyChanged() const noexcept
{
  if (!latency || !latency->changed)
    return false;
  latency->changed(host);
  return true;
}

bool HostConnection::TailChanged() const noexcept
{
  if (!tail || !tail->changed)
    return false;
  tail->changed(host);
  return true;
}

bool HostConnection::RescanParams(uint32_t flags) const noexcept
{
  if (!params || !params->rescan)
    return false;
  params->rescan(host, flags);
  return true;
}

bool HostConnection::MarkStateDirty() const noexcept
{
  if (!state || !state->mark_dirty)
    return false;
  state->mark_dirty(host);
  return true;
}

bool HostConnection::RequestResize(uint32_t width, uint32_t height) const noexcept
{
  // A host without the call cannot resize its window: as good as refused.
  if (!gui || !gui->request_resize)
    return false;
  return gui->request_resize(host, width, height);
}

bool HostConnection::GetTrackInfo(clap_track_info_t& info) const noexcept
{
  if (!trackInfo || !trackInfo->get)
    return false;
  // False covers both a host without the extension and a host that refused. The caller cannot tell
  // the two apart.
  return trackInfo->get(host, &info);
}

bool HostConnection::LogToHost(clap_log_severity severity, const char* msg) const noexcept
{
  if (!log || !log->log)
    return false;
  // A null message is sent as an empty string, so the host's log never receives a null pointer.
  log->log(host, severity, msg ? msg : "");
  return true;
}

} // namespace helpers
} // namespace clap

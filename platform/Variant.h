#pragma once

// The two programs built from the shared sources, and every value in which they differ.
//
// The shared sources are compiled once per program, with VELMOR_STUDIO (Velmor.Studio, the
// authoring program: timelines, recording, tag edits) or VELMOR_CONFIG (Velmor.Config, the
// player's settings and the playlists it runs). Code that differs only in a value or a step
// reads it here, with `if constexpr`, so that both branches keep compiling in both programs.
// `#ifdef VELMOR_STUDIO` stays only where the two programs' classes have a different shape
// (CPlaylistViewModel's members and constructor, the tag list type the catalogue hands over,
// the Studio's timeline files). What only one program has lives in its own folder (studio/,
// config/), and each program's entry file (shell/StudioMain.cpp, shell/ConfigMain.cpp) names
// its bundle, its log and its start-up line.
namespace Variant {

#if defined(VELMOR_STUDIO) == defined(VELMOR_CONFIG)
#error "Build with exactly one of VELMOR_STUDIO and VELMOR_CONFIG"
#endif

#ifdef VELMOR_STUDIO
inline constexpr bool kStudio = true;
#else
inline constexpr bool kStudio = false;
#endif
inline constexpr bool kConfig = !kStudio;

// --- Scenes ---------------------------------------------------------------------------------
// The licence icons, relative to the program's QML files (the bundle places them there).
inline constexpr const char *kLicenseIconFolder = kStudio ? "../icons/" : "icons/";
// A preview on the screen: the Studio shows the scene in a window ("-s"), the Configuration
// program full screen ("-f"), as the player will show it.
inline constexpr const char *kPreviewScreenFlag = kStudio ? "-s" : "-f";
// The player reads its settings from the configuration file: the Configuration program saves
// the settings it shows before a preview, so that the preview uses them.
inline constexpr bool kPreviewSavesConfiguration = kConfig;

// --- Tags and the filter --------------------------------------------------------------------
// The Configuration program's tag list has the playlist states ("Selected", "NotSelected",
// with made-up scores that put them first) and "NoRelicensing", and is ordered by score.
inline constexpr bool kStateTags = kConfig;
inline constexpr bool kTagsByScore = kConfig;
// The Studio hides scenes that cannot be relicensed as soon as any tag is ticked.
inline constexpr bool kTagFilterHidesNoRelicensing = kStudio;

// --- Playlists ------------------------------------------------------------------------------
// The Configuration program keeps the configuration's playlist to run in step with adding and
// deleting playlists (a new playlist is the one to run; deleting it moves to the first left).
inline constexpr bool kTracksPlaylistToRun = kConfig;
// Only the Studio edits timelines; the Configuration program shows a timeline playlist's
// single-scene entries and never rewrites its file.
inline constexpr bool kEditsTimelines = kStudio;

} // namespace Variant

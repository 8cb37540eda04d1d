#pragma once

#include "game/common/Singleton.hpp"

#include "engine/scene/Routine.hpp"

#include <string>

namespace engine {
class TextBox;
}

namespace ZelvoTool::Server {

// Keeps the player's progress on the backend and brings it to a new device. Backups go up
// after a level or a job (at most one a minute; a failed one is tried again a minute later)
// and at quit. Restoring happens before the main scene: by the transfer code a guest
// brought from the old device, or offered to a signed-in store player on a fresh device.
// Nothing replaces further progress unasked, and a bad bundle changes nothing.
class BackupManager : public ZelvoTool::Helper::Singleton<BackupManager> {
public:
    static constexpr double kInterval = 60;
    static constexpr double kQuitWaitSeconds = 3;

    // Persian texts for the start-up prompt; {0}... are filled in.
    std::string wrongCodeText;
    std::string brokenText;
    std::string unreachableText;   // the backend gave no answer at all
    std::string conflictText;      // this device: {0} level, {1} money, {2} jobs; saved: {3} {4} {5}
    std::string offerText;         // saved: {0} level, {1} money, {2} jobs
    std::string codeLabelText;     // {0}: the transfer code
    std::string codeRowText;       // the settings panel's row
    std::string codeInfoText;      // {0}: the transfer code, in the box that row opens
    std::string restoreRowText;    // the settings panel's row that takes another phone's code
    std::string restoreButtonText; // its button
    std::string restoreEntryText;  // the question over the typed code
    // Where the transfer code is shown.
    engine::TextBox* code_txt = nullptr;

    void RequestBackup();
    bool IsUploading() const { return _uploading; }
    bool HasPendingBackup() const { return _pending; }
    // This player's transfer code; empty until the backend gave one (or when it has none).
    const std::string& TransferCodeText() const { return _transferCode; }
    void FetchTransferCode();
    // The settings panel's row where a guest types the code of another phone; a code that
    // brings a game back reloads the main scene on it.
    void AddRestoreRow();

    // Run by the start-up pipeline before the main scene loads.
    engine::Routine RestoreBeforeStart();

    void FixedUpdate() override;
    void OnApplicationQuit() override;

private:
    engine::Routine Upload();
    engine::Routine FetchCode();
    engine::Routine Ask(std::string text, bool offerChoice);
    engine::Routine Restore(std::string key, bool askAlways);
    engine::Routine RestoreByCode(std::string code);
    engine::Routine RestoreInGame(std::string code);
    void AddCodeRow();
    double Now() const;

    bool _pending = false;
    bool _uploading = false;
    double _lastUpload = -kInterval;
    bool _answered = false;
    bool _accepted = false;
    bool _restored = false;
    std::string _transferCode;
    const void* _codeRowPanel = nullptr;    // the settings panel that has the code's row
    const void* _restoreRowPanel = nullptr; // ... and the one that has the restore row
};

} // namespace ZelvoTool::Server

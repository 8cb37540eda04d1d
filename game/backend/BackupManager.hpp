#pragma once

#include "game/backend/BackendResponse.hpp"
#include "game/common/Singleton.hpp"

#include "engine/scene/Routine.hpp"

#include <chrono>
#include <string>

namespace engine {
class HttpRequest;
class TextBox;
} // namespace engine

namespace ZelvoTool::Server {

// Keeps the player's progress on the backend and brings it to a new device. Backups go up
// after a level or a job (at most one a minute; a failed one is tried again a minute later)
// and at quit, each saying which saved revision it was made from: when the backend holds a
// newer one (another device played meanwhile), the player chooses which game goes on.
// Restoring happens before the main scene: by the transfer code a guest brought from the
// old device, or, when this device's own progress looks new (a damaged save started afresh),
// by offering what the backend keeps for its key. Nothing replaces progress unasked, a bad
// bundle changes nothing, and a failing server is never reported as a wrong code or a
// broken save.
class BackupManager : public ZelvoTool::Helper::Singleton<BackupManager> {
public:
    static constexpr double kInterval = 60;
    static constexpr double kQuitWaitSeconds = 3;
    // A restore the player asked for waits this long in all, then says to check the connection.
    static constexpr double kRestoreSeconds = 15;
    // The saved revision this device's progress was made from.
    static constexpr const char* kRevisionPreference = "BackupRevision";

    // Persian texts for the start-up prompt; {0}... are filled in.
    std::string wrongCodeText;
    std::string brokenText;
    std::string unreachableText;   // the backend gave no answer at all (or not in time)
    std::string serverErrorText;   // the backend answered with an error of its own
    std::string busyText;          // too many codes tried: wait a minute
    std::string emptyText;         // the code's player has nothing saved yet
    std::string waitingText;       // while a restore waits for the backend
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
    // This player's transfer code, in groups; empty until the backend gave one.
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
    using Deadline = std::chrono::steady_clock::time_point;

    engine::Routine Upload();
    engine::Routine Settle(Response newer);
    engine::Routine FetchCode();
    engine::Routine Ask(std::string text, bool offerChoice);
    engine::Routine Restore(std::string key, bool ownKey, Deadline deadline);
    engine::Routine RestoreByCode(std::string code);
    engine::Routine RestoreInGame(std::string code);
    engine::Routine ReloadMainScene();
    // What to tell the player of a request that brought no usable answer; empty when it did.
    std::string Trouble(const engine::HttpRequest& request, const std::optional<Response>& reply) const;
    void ShowWaiting();
    void AddCodeRow();
    void ForgetCode();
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

#pragma once
// Puts two pictures on scene objects at scene start: one downloaded from `url` onto the renderer of
// its own object (a billboard), and one stored with the game (`imageTA`) onto `Newwcube`.
//
// The download runs off the frame thread; the sequence looks once a frame whether it has finished.
// Whatever fails (no network, an error status, a body that is not a picture, one too large, a
// timeout) shows the download facility's picture for a failed request (the poster shipped with the
// game) and writes one log line; the stored picture follows either way.
#include <memory>
#include <string>

#include "platform/assets/asset.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Renderer;
class PictureDownload;
struct DataAsset;
}  // namespace engine

namespace game {

class Rendeingonline : public engine::Component {
public:
    // --- editor-set fields ---
    engine::AssetRef<engine::DataAsset> imageTA;  // an encoded picture stored in the build
    engine::Ref<engine::Renderer> Newwcube;       // receives the stored picture
    std::string url;                              // empty: the configured address (data/config/download.json)

    Rendeingonline();
    ~Rendeingonline() override;

    engine::Sequence ShowPictures();

    void Start() override;
    void OnDestroy() override;

private:
    void showDownloaded(const std::string& address);
    void showStored();

    std::unique_ptr<engine::PictureDownload> mDownload;
};

}  // namespace game

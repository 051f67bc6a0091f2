/*
 * Fills two materials in turn: first the downloaded picture on this object's renderer, then the
 * stored one on `Newwcube`. ShowPictures drives both steps and `mDownload` carries the result
 * between them, so it must stay set until showDownloaded has read it.
 */
#include "ambient/rendeingonline.h"

#include "platform/assets/data_asset.h"
#include "platform/core/log.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture.h"
#include "platform/net/picture_downloader.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace game {

// Defined here, where PictureDownload is a complete type; the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
Rendeingonline::Rendeingonline() = default;
Rendeingonline::~Rendeingonline() = default;

void Rendeingonline::Start() { startSequence(ShowPictures()); }

void Rendeingonline::OnDestroy() { mDownload.reset(); }

engine::Sequence Rendeingonline::ShowPictures() {
    engine::PictureDownloader* pictures = services().pictures;
    // A non-empty `url` wins over the configured address. With no downloader the address stays as
    // set, possibly empty, and serves only the log line.
    const std::string address = url.empty() && pictures ? pictures->config().pictureUrl : url;
    if (pictures) {
        mDownload = pictures->download(address);
        // Real frames, not game time: a paused game still gets its picture.
        while (!mDownload->done()) co_await engine::WaitFrame{};
    }
    showDownloaded(address);
    mDownload.reset();  // the download is let go, whatever happened
    showStored();
}

void Rendeingonline::showDownloaded(const std::string& address) {
    const std::string where = "Rendeingonline on '" + gameObject().path() + "': ";
    // A null `mDownload` means there was no downloader; it takes the same failure path as a
    // download that yields no texture.
    engine::AssetRef<engine::Texture> picture = mDownload ? mDownload->texture() : nullptr;
    if (!picture) {
        const std::string why = mDownload ? mDownload->error() : "no picture downloader";
        runtime().log().error(where + "no picture from " + address + " (" + why + "); showing the failure picture");
        engine::PictureDownloader* pictures = services().pictures;
        picture = pictures ? pictures->failurePicture() : engine::makeFailureTexture();
    } else {
        runtime().log().info(where + "picture of " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                             " downloaded");
    }
    // Without a renderer on this object the picture is dropped and nothing more is logged.
    if (engine::Renderer* own = gameObject().getComponent<engine::Renderer>()) own->material().mainTexture = picture;
}

void Rendeingonline::showStored() {
    engine::Renderer* target = Newwcube.get();
    if (!target) return;
    // A 4 x 4 texture that takes the size of the stored picture.
    auto texture = std::make_shared<engine::Texture>();
    texture->name = imageTA ? imageTA->name : "Stored";
    // This reason stands when `imageTA` is unset, because the short-circuit below then skips
    // decodeImage, which is handed `why` to fill in.
    std::string why = "no stored picture (imageTA)";
    engine::DecodedImage image;
    if (imageTA && engine::decodeImage(imageTA->bytes.data(), imageTA->bytes.size(), engine::kMaxImageSide, image, why)) {
        engine::applyImage(std::move(image), *texture);
    } else {
        runtime().log().error("Rendeingonline on '" + gameObject().path() + "': the stored picture does not show (" + why + ")");
        texture = engine::makeFailureTexture();
    }
    target->material().mainTexture = texture;
}

}  // namespace game

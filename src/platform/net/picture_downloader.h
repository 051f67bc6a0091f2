#pragma once
// The platform's "download a picture into a texture": a GET through the HTTP client whose body is
// decoded on the worker thread, so the frame only picks up a finished texture. A body that is not a
// picture, or a picture larger than the configured side, counts as a failed download.
//
// The address, the limits and the picture a failed download shows are configuration
// (data/config/download.json):
//   {"pictureUrl": "https://...", "timeoutSeconds": 10, "connectTimeoutSeconds": 5,
//    "maxBytes": 4194304, "maxPictureSide": 2048, "failurePicture": "DownloadFailedPoster"}
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "http_client.h"
#include "platform/assets/asset.h"

namespace engine {

struct Texture;
struct DecodedImage;

struct DownloadConfig {
    // A picture that stands for the game's own billboard.
    std::string pictureUrl = "https://upload.wikimedia.org/wikipedia/commons/a/a9/Example.jpg";
    HttpLimits limits;
    int maxPictureSide = 2048;
    // The data file (data/assets.json, "dataFiles") of the picture a failed download shows; empty:
    // the platform's checker.
    std::string failurePicture;
};

// Reads the configuration file; a missing file gives the defaults, and each problem in a present one
// is a line in `outProblems` while the rest still applies.
DownloadConfig loadDownloadConfig(const std::filesystem::path& file, std::vector<std::string>& outProblems);

class PictureDownload {
public:
    explicit PictureDownload(std::shared_ptr<HttpRequest> request, std::shared_ptr<DecodedImage> image);
    ~PictureDownload();  // gives up a download still running

    bool done() const { return mRequest->done(); }
    // Once done: the picture as a new texture asset, or null when it failed (see error()).
    AssetRef<Texture> texture();
    const std::string& error() const { return mRequest->response().error; }
    void cancel() { mRequest->cancel(); }

private:
    std::shared_ptr<HttpRequest> mRequest;
    std::shared_ptr<DecodedImage> mImage;  // filled on the worker thread before done()
    AssetRef<Texture> mTexture;
};

class PictureDownloader {
public:
    explicit PictureDownloader(DownloadConfig config = {});
    ~PictureDownloader();

    const DownloadConfig& config() const { return mConfig; }
    std::unique_ptr<PictureDownload> download(const std::string& url);

    // The picture shown for a download that failed: a poster shipped with the game (false, with
    // the reason, when `encoded` is not a picture; the checker stays).
    bool setFailurePicture(const std::vector<std::uint8_t>& encoded, std::string& outWhy);
    // That poster as a new texture asset on each call, so that no board shares (or changes)
    // another's; the checker (makeFailureTexture) when there is none.
    AssetRef<Texture> failurePicture() const;

private:
    DownloadConfig mConfig;
    HttpClient mClient;
    std::shared_ptr<const DecodedImage> mFailurePicture;
};

}  // namespace engine

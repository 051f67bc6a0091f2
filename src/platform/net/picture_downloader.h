#pragma once
// The platform's "download a picture into a texture": a GET through the HTTP client whose body is
// decoded on the worker thread, so the frame only picks up a finished texture. A body that is not a
// picture, or a picture larger than the configured side, counts as a failed download.
//
// The address and the limits are configuration (data/config/download.json):
//   {"pictureUrl": "https://...", "timeoutSeconds": 10, "connectTimeoutSeconds": 5,
//    "maxBytes": 4194304, "maxPictureSide": 2048}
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

private:
    DownloadConfig mConfig;
    HttpClient mClient;
};

}  // namespace engine

#pragma once

#include "base/UCharBuffer.h"
#include "device/ModelTable.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

class DataTransfer;
class DspParamStore;
class HidDevice;
class HidWatcher;

// The link to the amplifier and its identity: opens the amplifier when it
// appears (at start and on every arrival the hot-plug watcher reports), hands
// the open device to the transfer engine, drops it on removal, tells the user
// once per plug when the amplifier is there but may not be opened, and keeps
// the product id and the product name the amplifier sent. While an upgrade
// runs the link is left to the upgrader: no message is closed and no load
// starts when the amplifier comes back.
class DeviceLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kProductNameSize = 32;

    DeviceLink(DataTransfer* transfer, const DspParamStore& params, QObject* parent = nullptr);
    ~DeviceLink() override;

    // Opens the amplifier unless the link exists.
    void open();
    // The amplifier went: aborts what is pending and drops the link.
    void close();
    // End of the program: the engine lets go of the device, and the link goes.
    void shutDown();

    bool isConnected() const;
    // Product id of the open amplifier, 0 when none.
    int productId() const;
    bool isUpgrading() const { return m_upgrading; }
    void setUpgrading(bool upgrading) { m_upgrading = upgrading; }

    // The amplifier's model code when connected, else the chosen model.
    ModelCode currentModel() const;
    // The received product name, else the model table's display name.
    QString productName(ModelCode code) const;
    // The product name the amplifier sent; empty before it arrived.
    QString receivedProductName() const;
    QString dspVersionText() const;
    // Keeps a product name answer; false (nothing kept) for a wrong size.
    bool takeProductName(const UCharBuffer& answer);

signals:
    // Every open and every close.
    void stateChanged();
    // The engine has the newly opened amplifier and no upgrade runs: time to load.
    void opened();
    // The link is about to be dropped; pending requests are already aborted.
    void closing();

private:
    void reportAccessDenied();

    DataTransfer* m_transfer;
    const DspParamStore& m_params;
    HidWatcher* m_watcher;
    QSharedPointer<HidDevice> m_device;
    QByteArray m_productName;
    bool m_hasProductName = false;
    bool m_upgrading = false;
    // The access-denied message was shown since the last removal.
    bool m_accessDeniedReported = false;
};

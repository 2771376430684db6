#pragma once

#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "shared/payments/acquirer/stone_pedidos.h"

// The order API's answer about an order (create, get, close): the members the point of sale reads.
namespace tavil::shared::acquirer {

struct TStone2_0_Cliente
{
    QString id;
    QString name;
    bool delinquent = false;
    QDateTime created_at;
    QDateTime updated_at;
};

struct TStone2_0_UltimaTransacao
{
    qint64 amount = 0;
    QString id;
    QString status;
    bool success = false;
    QString transaction_type;
    QDateTime created_at;
    QDateTime updated_at;
    TMetadata metadata;
};

struct TStone2_0_Cobranca
{
    qint64 amount = 0; // cents
    QString code;      // the acquirer's transaction code
    QString id;        // the charge id
    QString currency;
    QString payment_method;
    QString status; // "paid", "canceled", ...
    qint64 paid_amount = 0;
    QDateTime paid_at;
    QDateTime created_at;
    QDateTime updated_at;
    TStone2_0_Cliente customer;
    TStone2_0_UltimaTransacao last_transaction;
    TMetadata metadata;
};

struct TStone2_0_Item
{
    qint64 amount = 0;
    QString description;
    QString id;
    qint64 quantity = 0;
    QString status;
    QString type;
    QDateTime created_at;
    QDateTime updated_at;
};

struct TStone2_0_ConfigPOI
{
    QStringList devices_serial_number;
    QString display_name;
    bool visible = false;
    QDateTime created_at;
    QDateTime updated_at;
};

class TStone2_0_Retorno
{
public:
    qint64 amount = 0;
    std::vector<TStone2_0_Cobranca> charges;
    bool closed = false;
    QString code;
    QDateTime created_at;
    QDateTime updated_at;
    QString currency;
    TStone2_0_Cliente customer;
    QString id;
    std::vector<TStone2_0_Item> items;
    TStone2_0_ConfigPOI poi_payment_settings;
    QString status;

    // Fills the object from the answer; a text that is not a JSON object raises std::runtime_error.
    void LerJson(const QByteArray &texto);
};

} // namespace tavil::shared::acquirer

#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/core/currency.h"

// The JSON documents of the Itaú PIX connection. Writing puts every member, empty texts included; reading
// fills the members present and leaves the others empty; empty text reads as an empty document. Text that
// is not a JSON object, or nests too deep, raises std::runtime_error; an amount that cannot be money raises
// platform::EValorForaDoIntervalo.
namespace tavil::shared::pix {

struct Tpdvauth
{
    QString access_key;
    QString client_id;
    QString secret_key;
    QByteArray AsJson() const;
};

struct TpdvauthRet
{
    QString access_token;
    QString refresh_token;
    void LerJson(const QByteArray &texto);
};

struct Tbuyer
{
    QString cpf_cnpj;
    QString email;
    QString name;
    QString phone;
};

struct TItems
{
    QString ean;
    QString item_title;
    double quantity = 0;
    QString sku;
    double unit_price = 0;
};

struct TPIX
{
    Tbuyer buyer;
    std::vector<TItems> items;
    QString order_ref;
    double total = 0;
    QString wallet;
    QByteArray AsJson() const;
};

struct TPIXRet
{
    QString deep_link;
    QString order_id;
    QString pix_dict_key;
    QString pix_psp;
    QString qr_code; // "data:image/png;base64,..."
    QString qr_code_text;
    QString status;
    QString wallet;
    void LerJson(const QByteArray &texto);
};

struct TItemsPIX
{
    QString ean;
    QString name;
    double quantity = 0;
    QString sku;
    platform::Currency unit_price;
};

struct TRetornoPagPIX
{
    QString created_at;
    QString external_id;
    std::vector<TItemsPIX> items;
    QString order_id;
    platform::Currency paid_amount;
    QString payment_date;
    QString pix_psp;
    QString status;
    platform::Currency total_order;
    QString updated_at;
    QString wallet;
    QString wallet_payment_id;
    void LerJson(const QByteArray &texto);
};

} // namespace tavil::shared::pix

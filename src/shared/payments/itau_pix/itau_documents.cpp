#include "shared/payments/itau_pix/itau_documents.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "shared/routines/bank_api/json_fields.h"

namespace tavil::shared::pix {

namespace {

using nlohmann::json;

std::string s(const QString &t)
{
    return t.toStdString();
}

using Lido = json_campos::Json;

// The answer as a JSON object, read through the bounded reading every client uses (nesting, number range).
Lido objeto(const QByteArray &texto)
{
    if (texto.trimmed().isEmpty())
        return Lido::object();
    Lido j;
    QString erro;
    if (!json_campos::leObjeto(texto, j, erro))
        throw std::runtime_error(
            QStringLiteral("A resposta da Conexão Itaú não pôde ser lida: %1.").arg(erro).toStdString());
    return j;
}

using json_campos::moeda;
using json_campos::numero;
using json_campos::texto;

} // namespace

QByteArray Tpdvauth::AsJson() const
{
    const json j = {
        {"access_key", s(access_key)}, {"client_id", s(client_id)}, {"secret_key", s(secret_key)}};
    return QByteArray::fromStdString(j.dump());
}

void TpdvauthRet::LerJson(const QByteArray &dados)
{
    const Lido j = objeto(dados);
    access_token = texto(j, "access_token");
    refresh_token = texto(j, "refresh_token");
}

QByteArray TPIX::AsJson() const
{
    json lista = json::array();
    for (const TItems &i : items)
        lista.push_back({{"ean", s(i.ean)},
                         {"item_title", s(i.item_title)},
                         {"quantity", i.quantity},
                         {"sku", s(i.sku)},
                         {"unit_price", i.unit_price}});
    const json j = {{"buyer",
                     {{"cpf_cnpj", s(buyer.cpf_cnpj)},
                      {"email", s(buyer.email)},
                      {"name", s(buyer.name)},
                      {"phone", s(buyer.phone)}}},
                    {"items", lista},
                    {"order_ref", s(order_ref)},
                    {"total", total},
                    {"wallet", s(wallet)}};
    return QByteArray::fromStdString(j.dump());
}

void TPIXRet::LerJson(const QByteArray &dados)
{
    const Lido j = objeto(dados);
    deep_link = texto(j, "deep_link");
    order_id = texto(j, "order_id");
    pix_dict_key = texto(j, "pix_dict_key");
    pix_psp = texto(j, "pix_psp");
    qr_code = texto(j, "qr_code");
    qr_code_text = texto(j, "qr_code_text");
    status = texto(j, "status");
    wallet = texto(j, "wallet");
}

void TRetornoPagPIX::LerJson(const QByteArray &dados)
{
    // read whole into a copy: a refused answer leaves nothing of itself
    const Lido j = objeto(dados);
    TRetornoPagPIX r;
    r.created_at = texto(j, "created_at");
    r.external_id = texto(j, "external_id");
    if (const auto it = j.find("items"); it != j.end() && it->is_array())
        for (const Lido &i : *it)
            if (i.is_object())
                r.items.push_back({texto(i, "ean"), texto(i, "name"), numero(i, "quantity"), texto(i, "sku"),
                                   moeda(i, "unit_price")});
    r.order_id = texto(j, "order_id");
    r.paid_amount = moeda(j, "paid_amount");
    r.payment_date = texto(j, "payment_date");
    r.pix_psp = texto(j, "pix_psp");
    r.status = texto(j, "status");
    r.total_order = moeda(j, "total_order");
    r.updated_at = texto(j, "updated_at");
    r.wallet = texto(j, "wallet");
    r.wallet_payment_id = texto(j, "wallet_payment_id");
    *this = std::move(r);
}

} // namespace tavil::shared::pix

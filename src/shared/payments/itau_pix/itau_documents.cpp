#include "shared/payments/itau_pix/itau_documents.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tavil::shared::pix {

namespace {

using nlohmann::json;

std::string s(const QString &t)
{
    return t.toStdString();
}

json objeto(const QByteArray &texto)
{
    if (texto.trimmed().isEmpty())
        return json::object();
    json j = json::parse(texto.constData(), texto.constData() + texto.size(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error("A resposta da Conexão Itaú não é um documento JSON.");
    return j;
}

QString texto(const json &j, const char *nome)
{
    const auto it = j.find(nome);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

double numero(const json &j, const char *nome)
{
    const auto it = j.find(nome);
    if (it == j.end())
        return 0;
    if (it->is_number())
        return it->get<double>();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>()).toDouble();
    return 0;
}

} // namespace

QByteArray Tpdvauth::AsJson() const
{
    const json j = {
        {"access_key", s(access_key)}, {"client_id", s(client_id)}, {"secret_key", s(secret_key)}};
    return QByteArray::fromStdString(j.dump());
}

void TpdvauthRet::LerJson(const QByteArray &dados)
{
    const json j = objeto(dados);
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
    const json j = objeto(dados);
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
    const json j = objeto(dados);
    created_at = texto(j, "created_at");
    external_id = texto(j, "external_id");
    items.clear();
    if (const auto it = j.find("items"); it != j.end() && it->is_array())
        for (const json &i : *it)
            if (i.is_object())
                items.push_back({texto(i, "ean"), texto(i, "name"), numero(i, "quantity"), texto(i, "sku"),
                                 numero(i, "unit_price")});
    order_id = texto(j, "order_id");
    paid_amount = numero(j, "paid_amount");
    payment_date = texto(j, "payment_date");
    pix_psp = texto(j, "pix_psp");
    status = texto(j, "status");
    total_order = numero(j, "total_order");
    updated_at = texto(j, "updated_at");
    wallet = texto(j, "wallet");
    wallet_payment_id = texto(j, "wallet_payment_id");
}

} // namespace tavil::shared::pix

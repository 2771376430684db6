#pragma once

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the receipt of an optical prescription prints: the prescription with the names of its lenses, frame,
// doctor, salesperson, instalment plan, situation and customer, and the store's heading. A failed read
// raises.
namespace tavil::backoffice {

// The prescription's row: every column as trimmed text (null: empty), the values (VLR_LENTE, VLR_LENTE2,
// VLR_ARMACAO, DESCONTO; null: 0) and the dates (DT_RECEITA, VENCIMENTO, PREV_ENTREGA, ENTREGA,
// REAGENDAMENTO; null: an invalid date), each by its column's name.
struct TReceitaComprovante
{
    QHash<QString, QString> textos;
    QHash<QString, platform::Currency> valores;
    QHash<QString, QDate> datas;

    QString texto(const QString &coluna) const { return textos.value(coluna); }
    platform::Currency valor(const QString &coluna) const { return valores.value(coluna); }
    QDate data(const QString &coluna) const { return datas.value(coluna); }
};

// The store's heading, trimmed, and its logo as stored (empty when none).
struct TEmpresaComprovante
{
    QString nome, fantasia, cnpj, inscricaoEstadual, tipoLogradouro, logradouro, complemento, numero, bairro,
        cep, cidade, uf, site;
    QByteArray logo;
};

class TConsultasComprovanteOtica
{
public:
    explicit TConsultasComprovanteOtica(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // Nothing when there is no such prescription.
    std::optional<TReceitaComprovante> Receita(int idOticaReceita) const;
    // Nothing without a company.
    std::optional<TEmpresaComprovante> Empresa() const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice

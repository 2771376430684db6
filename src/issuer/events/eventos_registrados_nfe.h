#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavil::platform::db {
class Connection;
}

// What the events window lists: the correction letters and cancellations registered for the NF-e of an
// environment, and the recipient manifestations of the documents received (no widgets).
namespace tavil::issuer {

// A correction letter (V_NFE_CCE) or a cancellation (V_NFE_CANC); `texto` is the correction or the reason,
// `dhAut` the authorisation's date and time as "dd/MM/yyyy hh:mm:ss" (empty when there is none).
struct TEventoRegistradoNFe
{
    int id = 0;
    int seq = 0;
    int idNFVenda = 0;
    QString numero, status, statusDes, chave, texto, protocolo, dhAut;
};

// A received document with its newest manifestation (V_NFE_MDE); texts trimmed, the number without its
// leading zeros.
struct TManifestacaoRegistrada
{
    int idMde = 0;
    QString chave, nome, numero, status, statusDes, tipo, desc, xml;
    QDate emissao;
    double valor = 0;
};

// The issue dates a manifestation list keeps, both ends included.
struct TPeriodoEmissao
{
    QDate inicio, fim;
};

class TEventosRegistradosNFe
{
public:
    explicit TEventosRegistradosNFe(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The newest first.
    QList<TEventoRegistradoNFe> Correcoes(const QString &ambiente) const;
    QList<TEventoRegistradoNFe> Cancelamentos(const QString &ambiente) const;
    // The newest issue first; every document without a period.
    QList<TManifestacaoRegistrada> Manifestacoes(const std::optional<TPeriodoEmissao> &periodo) const;

private:
    QList<TEventoRegistradoNFe> eventos(const QString &sql, const QString &ambiente) const;

    platform::db::Connection &m_conexao;
};

} // namespace tavil::issuer

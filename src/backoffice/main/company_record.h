#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The company record (the single row of TB_EMITENTE) without widgets: the checks of saving, in their order,
// and the write of the row with the company's tax-regime code in one transaction.
namespace tavil::backoffice {

// What the company form holds when saving.
struct DadosEmitente
{
    QString nome, fantasia, contato, cep, tipo, logradouro, numero, complemento, bairro;
    int idCidade = 0; // 0: no city chosen
    QString ddd, fone, dddFax, foneFax, dddCelular, foneCelular;
    QString cnpj, inscricaoEstadual, inscricaoMunicipal, email, site;
    int idRamo = 0; // 0: no activity chosen
    QString cnae;
    QString simples; // "S", "N", or empty when not chosen
    QByteArray logo; // JPEG, empty for none
    QString uf;      // the state chosen in the form
    // The registration as tax substitute in each state (state abbreviation -> registration).
    QMap<QString, QString> inscricoesST;
    // The regime item chosen with Simples: 0 "Normal", 1 "Excedido o sublimite do estado", -1 none.
    int regime = -1;
    // The tax-rule service is in use (parameter IMENDES "S"): its bracket and special regime are written
    // too. `faixa`: the selected bracket item's text (empty: none); `regimeEspecial`: 0 "Nenhum",
    // 1 "Restaurantes (3,20%)", 2 "Açougues (4,00%)", 3 "Carnes (4,50%)", -1 none checked.
    bool usuarioIMendes = false;
    QString faixa;
    int regimeEspecial = -1;
};

// The bracket items of the tax-rule service's tab, for the Simples option ("S") or the other regimes.
QStringList FaixasEnquadramento(bool simples);
// The bracket code of an item: its text before the first " -" ("101").
QString CodigoFaixa(const QString &item);
// The item of a stored code in the list of the Simples option (-1: none).
int IndiceFaixa(bool simples, const QString &codigo);
// The special-regime options, their stored codes ("N", "S", "A", "SP62843") and the option of a code (-1:
// none checked; empty means "Nenhum").
const QStringList &OpcoesRegimeEspecial();
QString CodigoRegimeEspecial(int opcao);
int OpcaoRegimeEspecial(const QString &codigo);

// The control a failed check puts the focus on.
enum class CampoEmitente {
    Nenhum,
    RazaoSocial,
    Contato,
    Cep,
    Logradouro,
    Numero,
    Tipo,
    Bairro,
    Ddd,
    Telefone,
    Cnpj,
    InscricaoEstadual,
    Cnae,
    Simples,
    Cidade,
    Uf,
    Ramo,
    SubstituicaoTributaria,
    Faixa
};

struct FalhaEmitente
{
    QString mensagem;
    CampoEmitente foco = CampoEmitente::Nenhum;
    platform::MessageKind tipo = platform::MessageKind::Information;
    // The state registration whose length is wrong: asked as a Yes/No question (Yes opens the Sintegra
    // portal) instead of a message.
    bool perguntaSintegra = false;
};

// The states of the substitution registrations, in their order.
const QStringList &EstadosEmitente();

// The text of the Sintegra question, naming the portal's address.
QString PerguntaSintegra(const QString &enderecoSintegra);

// The first save check that fails, or nothing when the record may be written. `faixaExigida`: the tax-rule
// service is in use and no bracket is selected.
std::optional<FalhaEmitente> ConfereEmitente(const DadosEmitente &dados, bool faixaExigida = false,
                                             const QString &enderecoSintegra = QString());

// The tax regime code of the fiscal documents: "1" (Simples, normal), "2" (Simples, sub-limit exceeded) or
// "3" (normal regime).
QString CodigoRegimeTributario(const DadosEmitente &dados);

// Writes the row (update of the single row when there is one, else insert), EMITENTE_CRT and, for a user of
// the tax-rule service, IMENDES_COD_FAIXA and IMENDES_REGIME_ESPECIAL in one transaction. False when the
// write failed: nothing is written.
bool GravaEmitente(platform::db::Connection &conexao, const DadosEmitente &dados);

// The company's record as the form shows it (V_EMITENTE, texts trimmed, UF the city's state); nothing when
// the company has none yet. A failed read raises.
std::optional<DadosEmitente> LeEmitente(platform::db::Connection &conexao);
// The lines of business (TB_RAMO_SIS) by description: id and description, trimmed.
QList<QPair<int, QString>> RamosAtividade(platform::db::Connection &conexao);
// The stored tax-regime code of the company (parameter EMITENTE_CRT of no employee), trimmed; empty when
// none.
QString RegimeGravadoEmitente(platform::db::Connection &conexao);

} // namespace tavil::backoffice

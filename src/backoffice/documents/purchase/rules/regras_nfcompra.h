#pragma once

#include <optional>

#include <QString>

#include "backoffice/documents/lines/pesquisa_produto_linha.h"

namespace tavil::platform::db {
class Connection;
}

// The number section of the purchase invoice window without widgets: the duplicate rule, leaving the number
// section (the store's own sale sequence), the start number of an own series, and the series and model
// editors' checks and key filters. Messages and questions go through the message hook; the supervisor's
// password through the supervisor hook of the tax routines (salted hashes).
namespace tavil::backoffice::purchase_form {

// Whether a purchase that is not cancelled has the number, series, model and supplier given (the purchase
// `idNFCompra` itself left out). Number 0 or not a number: never.
bool ExisteNFDuplicada(platform::db::Connection &conexao, const QString &numero, const QString &serie,
                       const QString &modelo, const QString &idFornec, const QString &idNFCompra);

// The duplicate rule of one window: once a duplicate was authorised no further check is made.
class TRegraDuplicidade
{
public:
    bool PerguntouDuplicada = false;

    // True when the document is a duplicate that must not be kept (the caller puts the focus back on the
    // supplier). A duplicate asks "Já existe uma nota fiscal gravada..." (Yes/No); Yes counts only when the
    // logged-in employee is a supervisor or a supervisor's password is given.
    bool VerificaNFDuplicada(platform::db::Connection &conexao, const QString &numero, const QString &serie,
                             const QString &modelo, const QString &idFornec, const QString &idNFCompra);
};

// A row of the store's own invoice series (TB_NFVENDA_GEN_ID).
struct TSeriePropria
{
    int idSermod = 0;
    QString serie, modelo;
    int proxima = 0;
    QString SerieModelo() const { return serie + u'/' + modelo; }
};
// The active own series of that series (as an integer text: "099" is "99") and model.
std::optional<TSeriePropria> SeriePropriaAtiva(platform::db::Connection &conexao, const QString &serie,
                                               const QString &modelo);

// Leaving the number section.
struct TEntradaSecaoNumero
{
    QString numero; // empty: not typed
    QString serie, modelo;
    bool notaNova = true;     // Tag 0
    bool bNotaFiscal = false; // own entry invoice
    bool bconfirmou_emitir_nfvenda = false;
    QString ambiente; // parameter NFE-AMBIENTE
};
enum class TSaidaNumero {
    Segue,             // nothing to do
    NumeroVazio,       // "Campo ... deve ser preenchido.": the number edit takes the focus
    Recusada,          // a warning shown (homologation, NFC-e, SAT): nothing more
    SequenciaAceita,   // numbered in the sale sequence: the supplier edit takes the focus
    SequenciaRecusada, // "Número inválido para nota fiscal.": the number edit takes the focus
};
struct TResultadoSecaoNumero
{
    TSaidaNumero saida = TSaidaNumero::Segue;
    QString serie; // the series to write back (SequenciaAceita): the integer text
};
TResultadoSecaoNumero SaiSecaoNumero(platform::db::Connection &conexao, const TEntradaSecaoNumero &e);

// The start number of an own series whose sequence has not started, typed in the input box: 1 to
// 999999998 is written in its own short transaction ("Dados gravados com sucesso."); anything else
// "Número inválido." and nothing written; a failed write "Não foi possível gravar os dados.".
enum class TNumeroInicial { Gravado, Invalido, Falhou };
TNumeroInicial GravaNumeroInicialSerie(platform::db::Connection &conexao, int idSermod, const QString &texto);

// "001" becomes "1"; a series that is not only digits stays as typed.
QString SerieSemZeros(const QString &serie);
// A whole number, "1B" or "NS".
bool ModeloValido(const QString &modelo);
// The number and the digits-only series edits: digits and Backspace.
bool TeclaNumeroAceita(QChar c);
// The visible series edit: digits, Backspace and B, C, D, E, U in either case.
bool TeclaSerieAceita(QChar c);

// The supplier search mode an employee starts the purchase window with: the mode saved in the employee's
// row of the purchase module (TB_FUNC_MOD_PARAMETRO_SIS.TIPO_PESQUISA: 0 whole field, 1 starting with,
// 2 containing), else the employee's setting TIPO_PESQUISA ("INTEIRO" whole field, "CONTENDO" containing,
// anything else starting with).
items::TModoPesquisa ModoPesquisaCompra(platform::db::Connection &conexao, int idFuncionario);

} // namespace tavil::backoffice::purchase_form

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QImage>
#include <QString>

#include "backoffice/finance/receivables/posta_recebimento.h"
#include "platform/core/currency.h"
#include "shared/routines/reports/print_queue.h"

namespace tavil::platform::report {
class Report;
class PreparedReport;
} // namespace tavil::platform::report

// The receipts of a receiving on the band report engine: the sheet receipt (A4, a second copy on the page
// unless VIAS_RECIBO is 1) and the 80-column one on an endless page (width = left margin + 72 mm), printed
// without a dialog on the CUPS queue of the local settings.
namespace tavil::backoffice::contas {

enum class TTipoRecibo { trecContaReceber, trecDescontoFuncionario, trecContaPagar };

// The store's block of the receipts (V_EMITENTE); the 80-column ones write the street (type and name), number
// and district, the phone as "(DDD) number" and the logo above them when the store has one.
struct TEmitenteRecibo
{
    QString nome, cnpj, inscricao, endereco, telefone, cepCidade, cidade, uf;
    QString logradouro, numero, bairro, fone;
    QImage logo;
};
TEmitenteRecibo LeEmitenteRecibo(platform::db::Connection &conexao);

// One sheet receipt (MontaDadosImpressao): the payer or employee, what it refers to, the date (invalid:
// the server's), the amount.
struct TDadosRecibo
{
    QString cliente;
    QString historico;
    QDate data;
    platform::Currency valor;
    TEmitenteRecibo fornecedor; // a payable's receipt: the supplier who signs it (V_FORNECEDORES)
};

// The supplier's block of a payable's receipt, by the supplier's id.
TEmitenteRecibo LeFornecedorRecibo(platform::db::Connection &conexao, int idFornecedor);

// The date as the receipts write it: "05 de março de 2024".
QString DataPorExtenso(const QDate &data);

// The copies of a receipt: VIAS_RECIBO (default 2), 1 when not a number.
int ViasRecibo(platform::db::Connection &conexao);

// TformImpressaoReciboFast of a receivable or an employee's advance: one A4 page per receipt; of a payable
// (frxReciboPagar): the supplier's block, "Recebemos de <store> - CNPJ/CPF: <cnpj>, em <date>, a importância
// de <amount in words>, proveniente de <history>" and the supplier's signature over "Recebedor".
std::unique_ptr<platform::report::Report> CriaReciboFolha(TTipoRecibo tipo, const TEmitenteRecibo &emitente,
                                                          const std::vector<TDadosRecibo> &recibos, int vias);

// The 80-column printer settings (TImpressao80Colunas): the queue and the left margin in millimetres.
struct TConfiguracao80Colunas
{
    QString NomeImpressora;
    int MargemEsquerda = 0;
};

// The settings of printer number `n` of the local settings file ("Impressora NN": "Nome",
// "MargemEsquerda"); and the number of the receipt's printer ("Recibo"/"Impressora", 0 = the sheet).
TConfiguracao80Colunas LeConfiguracao80Colunas(const QString &arquivoIni, int n);
int ImpressoraDoRecibo(const QString &arquivoIni);

// The queue printing both programs share.
using shared::ImpressoraExiste;
using shared::ImprimeNaFila;
using shared::kImpressoraNaoLocalizada;

// The message of a test print with no printer named.
inline const QString kImpressoraNaoConfigurada =
    QStringLiteral("Impressora não configurada. Favor configurar uma impressora para imprimir.");

// TformRelTeste80Colunas: the store's block, the printer's name and margin and a ruler of the roll's width.
std::unique_ptr<platform::report::Report> CriaTeste80Colunas(const TConfiguracao80Colunas &config,
                                                             const TEmitenteRecibo &emitente);
// Prints the test page on the printer's queue (one copy); a printer not named or not found raises
// ReportError with its message, and nothing is printed.
void ImprimeTeste80Colunas(platform::db::Connection &conexao, const TConfiguracao80Colunas &config);

// TformImpressaoRecibo80Colunas: title, the rows (document, customer or employee, value), the total, the
// receipt date (invalid: the server's).
std::unique_ptr<platform::report::Report> CriaRecibo80Colunas(const TConfiguracao80Colunas &config,
                                                              const TEmitenteRecibo &emitente,
                                                              const std::vector<TContaRecebida> &linhas,
                                                              const QDate &recebimento,
                                                              bool descontoFuncionario = false);

// The receipt after a committed receiving: the 80-column one when the local settings name a printer,
// else the sheet receipt handed to the installed viewer (the preview window; none installed: the default
// printer). Errors are shown.
using VisualizaRecibo = std::function<void(platform::report::Report &relatorio)>;
void InstalaVisualizacaoRecibo(VisualizaRecibo visualiza);
void ImprimeReciboRecebimento(platform::db::Connection &conexao, const TResultadoRecebimento &resultado);

// The receipt of a group of receivables ("Recibo" of the grouped list), the same way: the sheet receipt
// refers to "<document>, Referente <history>", the 80-column one lists the group's document.
void ImprimeReciboAgrupamento(platform::db::Connection &conexao, const QString &cliente,
                              const QString &documento, const QString &historico, platform::Currency valor);

// One account of the receivables' or payables' "Recibo": the customer or supplier, its document, history,
// settlement date (invalid while open: the server's date is printed) and amount.
struct TReciboLista
{
    QString pessoa;
    int idPessoa = 0; // the supplier of a payable
    QString documento;
    QString historico;
    QDate data;
    platform::Currency valor;
};

// The receipts of the list's accounts: for receivables with an 80-column printer named in the local
// settings, one 80-column receipt per account (`entre` runs between two of them); otherwise one sheet report
// with a receipt per account ("<document>, Referente <history>") handed to the installed viewer. The
// payables' receipt is the sheet one (the store pays, the supplier signs). Errors are shown.
void ImprimeRecibosLista(platform::db::Connection &conexao, TTipoRecibo tipo,
                         const std::vector<TReciboLista> &contas, const std::function<void()> &entre = {});

} // namespace tavil::backoffice::contas

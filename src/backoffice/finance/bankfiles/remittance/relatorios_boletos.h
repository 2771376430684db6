#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The two reports of the receivables' collection: the boletos sent to the banks in a period ("Transmitidos",
// by transmission date) or waiting to be sent ("Pendentes", by registration date, the group's issue date for
// grouped boletos), by account and wallet; and the receivables issued with a PIX QR code in a period with
// what was received of them. The rows, their reads (every value bound) and the reports' bands.
namespace tavil::backoffice::bankfiles {

enum class TFiltroBoletos { Transmitidos, Pendentes };

struct TLinhaBoletoEmitido
{
    QString Documento;
    QDate Vencimento;
    platform::Currency Valor;
    QString Historico;
    QDate Transmissao;
    QString Banco;
    QString Carteira;
    QString Conta; // the account's description
    QString Cliente;
};

// `idConta` 0: every account; otherwise that account only.
std::vector<TLinhaBoletoEmitido> BoletosEmitidos(platform::db::Connection &conexao, TFiltroBoletos filtro,
                                                 const QDate &inicio, const QDate &fim, int idConta);

struct TContaBoletos
{
    int IdConta = 0;
    QString Descricao;
};
// The active accounts, by bank name.
std::vector<TContaBoletos> ContasBoletos(platform::db::Connection &conexao);

enum class TOperacaoPix { Todos, Dinamico, Estatico };
enum class TStatusPix { Todos, Pendentes, Recebidas };

// One write-off of a receivable (or the receivable alone when it has none); `ValorDocumento` carries the
// receivable's value on its first row only, so a receivable counts once in the documents' totals.
struct TLinhaDocumentoPix
{
    int IdCtarec = 0;
    QString ContaPix; // ID_BANK_ACCOUNT
    QString Documento;
    QString Historico;
    platform::Currency Valor;
    platform::Currency ValorDocumento;
    platform::Currency Recebido;
    QDate Baixa;
    QString Cliente;
    QString DescricaoBanco;
    QString ChavePix;
};

std::vector<TLinhaDocumentoPix> DocumentosPix(platform::db::Connection &conexao, const QDate &inicio,
                                              const QDate &fim, TOperacaoPix operacao, TStatusPix status);

// The bands of each report on the standard base, and the publication of its rows.
void MontaRelatorioBoletos(platform::report::Report &r);
void PublicaBoletos(platform::report::Report &r, const std::vector<TLinhaBoletoEmitido> &linhas,
                    TFiltroBoletos filtro);
void MontaRelatorioPix(platform::report::Report &r);
void PublicaPix(platform::report::Report &r, const std::vector<TLinhaDocumentoPix> &linhas);

} // namespace tavil::backoffice::bankfiles

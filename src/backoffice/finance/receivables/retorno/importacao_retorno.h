#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "backoffice/finance/receivables/retorno_importado.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// A return file handed to the receiving list: the file read and checked whole first, then every title it
// reports as paid added through the list's own look-up (IncluiDocumentoRecebimento), with the bank's
// questions; the rejected boletos written to their list, the notary-protest data stored. Nothing is posted.
namespace tavil::backoffice::retorno {

// The payment date of a Banrisul (041) file, asked once: the file's own date, or one typed for all.
struct TDataEscolhida
{
    bool doArquivo = false;
    QDate data;
};

struct TOpcoesImportacao
{
    QString pastaRelatorios; // where the rejected-boleto list is written
    // TFormDataRecebimento; nullopt: the import is given up before any title is added.
    std::function<std::optional<TDataEscolhida>()> escolheData;
    // Opens a written list with its associated program.
    std::function<void(const QString &arquivo)> abre;
};

struct TResultadoImportacao
{
    bool lido = false;     // the file was read (false: invalid, cancelled, wrong presenter)
    bool continuar = true; // a No to a bank's question clears it
    platform::Currency recebido;
    bool naoPago = false; // protest lines other than "paid"
    std::optional<QString> formaPagamento; // the payment form to choose (an empty text: none)
    QString historico;                     // empty: left as it is
    QString arquivoRejeitados;
    QString resumo; // a bank file: its settlements, confirmations and ignored lines with their codes
    // The file, when it put a title in the list: recorded by the posting.
    std::optional<contas::TRetornoImportado> arquivo;
};

// "Código do portador não confere. Verifique o arquivo de retorno!"
inline const QString kPortadorNaoConfere =
    QStringLiteral("Código do portador não confere. Verifique o arquivo de retorno!");

// The bank or protest file into the list. A file of another kind (the card acquirers') answers nullopt
// without a message, so that their readers may try it. A file recorded before (by its digest) is imported
// again only after a Yes to PerguntaRetornoImportado; a No leaves the list as it was.
std::optional<TResultadoImportacao> ImportaRetornoBancario(contas::TListaRecebimento &lista,
                                                           contas::TContextoRecebimento &contexto,
                                                           const TArquivoRetorno &arquivo,
                                                           const TOpcoesImportacao &opcoes);

// The document of a transmitted boleto (receivables' and groups') by its nosso número; empty when none.
QString DocumentoDoBoleto(platform::db::Connection &conexao, const QString &nossoNumero, bool prefixo);

// The description of the bank account whose agency holds `agencia` and whose account holds `conta` without
// its last character (both without leading zeros); `padrao` when there is none.
QString DescricaoContaBancaria(platform::db::Connection &conexao, const QString &padrao, const QString &agencia,
                               const QString &conta);

// The rejected-boleto list's file name: the bank's name (letters, digits and blanks only),
// "Boletos_rejeitados_", the date as yyyy-mm-dd and ".txt".
QString NomeArquivoRejeitados(const QString &nomeBanco, const QDate &data);

} // namespace tavil::backoffice::retorno

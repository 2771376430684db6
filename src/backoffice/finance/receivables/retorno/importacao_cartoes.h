#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "backoffice/finance/receivables/retorno/retorno_cartoes.h"
#include "platform/core/currency.h"

// The card acquirers' files handed to the receiving list: every credited sale found among the open card
// receivables by its receipt number and added through the list's own look-up with the amount credited;
// what could not be matched, was contested or debited goes to a text report. Nothing is posted.
namespace tavil::backoffice::retorno {

struct TOpcoesCartoes
{
    QString pastaRelatorios; // where the reports are written
    // Rede: the input box's answer for the brand code (empty: cancelled); asked again after a wrong one.
    std::function<QString()> escolheBandeiraRede;
    // Cielo: the brand's code chosen among "002", "009", "001", "007" (empty: "Cancelar").
    std::function<QString()> escolheBandeiraCielo;
    std::function<void(const QString &arquivo)> abre;
    std::function<void(int atual, int total)> progresso;
    // The internal installation (Rede): each row's fee share goes to the card-fee list and the file is known by
    // the import code "REDE" and its credit date, refused when already imported.
    bool instalacaoInterna = false;
};

struct TResultadoCartoes
{
    bool lido = false; // false: refused, cancelled, nothing to do
    platform::Currency recebido;
    QString historico;            // set when rows were added
    QString descricaoConta;       // the bank account of the file: the payment form beginning with it
    bool contaDuvidosa = false;   // a card title due far from the file's date
    bool listaVazia = false;      // Cielo: "Nenhuma conta importada." was shown
    QString relatorio;            // the report written
    QString codigoImportacao;     // internal installation, Rede: "REDE" ...
    QDate dataImportacao;         // ... and the file's credit date, recorded by the posting
    int idPortadorImportacao = 0;
};

inline const QString kArquivoJaImportado = QStringLiteral("Este arquivo já foi importado.");

inline const QString kRelatorioRede = QStringLiteral("redecard_cv_nao_recebido.txt");
inline const QString kRelatorioCielo = QStringLiteral("cielo_contas_nao_recebidas.txt");
inline const QString kOpcoesRede = QStringLiteral(
    "Digite o código de uma das opções abaixo: \r1 - Mastercard \r2 - Diners \r3 - Visa \r5 - Hipercard \rX - "
    "AMEX \rE - ELO ");

// Rede's EEFI (with the sales files of its folder) or Cielo's statement; nullopt for any other file.
std::optional<TResultadoCartoes> ImportaArquivoCartao(contas::TListaRecebimento &lista,
                                                      contas::TContextoRecebimento &contexto,
                                                      const TArquivoRetorno &arquivo, const TOpcoesCartoes &opcoes);

} // namespace tavil::backoffice::retorno

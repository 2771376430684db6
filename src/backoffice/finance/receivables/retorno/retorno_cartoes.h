#pragma once

#include <vector>

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/retorno/linhas_retorno.h"
#include "platform/core/currency.h"

// The card acquirers' settlement files read without a database: Rede's financial file (EEFI) with the sales
// files of its folder, and Cielo's statement. Fields by 1-based position; money holds cents; dates ddmmyyyy.
// The lines a reader uses are checked before anything is handed on (ERetornoInvalido).
namespace tavil::backoffice::retorno {

bool EhArquivoRede(const TArquivoRetorno &arquivo);  // "REDECARD" at 12,8 and "EEFI" at 122,4
bool EhArquivoCielo(const TArquivoRetorno &arquivo); // "CIELO" at 43,5

// One EEFI line of a kind read here: "034" credit of a sales summary, "036" advanced credit, "035" contested
// sale, "037" credits total, "045" settled debit.
struct TLinhaEEFI
{
    int linha = 0;
    QString tipo, texto, bandeira;
    QDate dataCredito, vencimentoPrevisto;
    platform::Currency valor;
    QString agencia, conta, rv, parcela;
    QString cv, descricao, descricao2, banco;
};
std::vector<TLinhaEEFI> LeArquivoEEFI(const TArquivoRetorno &arquivo);

// One sale receipt of a Rede sales file: "012" in instalments, "008" in one payment.
struct TVendaRede
{
    QString arquivo; // the sales file's name
    int linha = 0;
    QString tipo, texto, bandeira, rv, cv;
    QString dataVendaTexto;
    QDate dataVenda;
    platform::Currency bruto, taxa, liquidoParcela, desconto, liquido;
    int parcelas = 1; // "012": the count, "00" read as one
};
std::vector<TVendaRede> LeArquivoVendasRede(const TArquivoRetorno &arquivo);

// The sales files of the EEFI file's folder: its "CRE*.TXT" (any case), else its "*.RET", by name.
QStringList ArquivosVendasRede(const QString &pasta, const QString &arquivoEEFI);

// Every sale of the folder's files read once, by RV number, in file and line order.
using TIndiceVendasRede = QHash<QString, std::vector<TVendaRede>>;
TIndiceVendasRede IndexaVendasRede(const QStringList &arquivos);

// What an instalment of a "012" receipt receives: its net amount plus the fee divided by the count,
// truncated to whole cents.
platform::Currency ParcelaRecebidaRede(platform::Currency liquidoParcela, platform::Currency taxa, int parcelas);

// The bearer (ID_PORTADOR) of a Rede brand code; 0 for none.
int PortadorBandeiraRede(const QString &bandeira);

// One Cielo line: "1" an operations summary, "2" a sale receipt.
struct TLinhaCielo
{
    int linha = 0;
    QString tipo, agencia, conta, bandeira;
    platform::Currency valor;
    QString autorizacao, nsu;
};
std::vector<TLinhaCielo> LeArquivoCielo(const TArquivoRetorno &arquivo);

} // namespace tavil::backoffice::retorno

#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "shared/payments/acquirer/stoneconnect_manager.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/daxo_manager.h"

namespace tavil::platform::db {
class Connection;
}

// The rules of the POS card dialog, without widgets: the instalment plans of an operation, their count, who
// finances them, the operations an integrator takes, the acquirer order and the Daxo order. Every query
// binds its values.
namespace tavil::shared::pos {

enum class TModoPOS { POS, STONE, Daxo };
// "STONE" and "Daxo" give their modes; anything else is the stand-alone machine.
TModoPOS ModoPOS(const QString &sTipoTransacaoCartao);

// The operations in the order the dialog lists them.
QString OpCredito();            // "Crédito"
QString OpDebito();             // "Débito"
QString OpVoucher();            // "Voucher"
QString OpPrePago();            // "Pré-pago"
QString OpDebitoBanriCompras(); // "Débito BanriCompras"
QString OpPIX();                // "PIX"

struct TParcela
{
    int ID_PARCELA = 0;
    QString DESCRICAO;
    int N_PARCELAS = 0;
    int CRD_PARCELADO_COM = 0; // 1: financed by the issuer/administrator
};
using TParcelas = std::vector<TParcela>;

struct TFiltroParcelas
{
    QString operacao;               // its name is looked for in the plan's description
    bool somenteAtivas = true;      // false: STONE mode with the private key set and order listing
    bool bEntrada = false;          // down payment
    bool somenteUmaParcela = false; // STONE mode with "Débito" shown
};
// TB_PARCELAMENTO card plans (ID_FMAPGTO 4) of the operation, by description: down-payment plans for
// credit with a down payment, plans without one otherwise.
TParcelas CarregaParcelas(platform::db::Connection &conexao, const TFiltroParcelas &filtro);
// The active PIX plans without down payment (payment form whose description holds "(pix)"), by id.
TParcelas CarregaParcelasPIX(platform::db::Connection &conexao);

// 0 without plans; else the plan's N_PARCELAS at `indice` (the first one when out of range), less 1 with a
// down payment.
int NumeroParcelas(const TParcelas &parcelas, int indice, bool bEntrada);

struct TParceladoCom
{
    bool mostraLabel = false;
    QString texto;
    bool mostraPreDatado = false;
};
// Who finances credit instalments (shown for Daxo, or STONE with direct payment, on credit above one
// instalment), and whether the pre-dated box is offered (Daxo, "Débito BanriCompras", one-instalment plan).
TParceladoCom MostraParceladoCom(const QString &operacao, TModoPOS modo, bool stoneDireto,
                                 const TParcela *plano, int numeroParcelas);

// The operation list after the Daxo administrator changed: integrator 0 takes "Débito BanriCompras"
// (before "PIX"), the others never; "PIX" when accepted. `sOperacao` (the caller's only operation) limits
// what is added.
QStringList FiltraOperacoesIntegradora(const QStringList &operacoes, int integradora,
                                       const QString &sOperacao, bool bAceitarPIX);

// The operations before the mode's additions: "Crédito" and "Débito", each only when `sOperacao` is empty
// or names it; STONE mode adds "Voucher" and "Pré-pago" on the same terms.
QStringList OperacoesIniciais(const QString &sOperacao, TModoPOS modo);
// Whether the plan box is enabled for the operation at `posicao`.
bool ParcelasHabilitadas(TModoPOS modo, int posicao);

// The acquirer order's description: "<doc> caixa 007 (31/12 10:20:30)".
QString DescricaoPedidoStone(const QString &sNomeDoc, int caixa, const QDateTime &agora);
// The acquirer order of one payment; `definidoNoPOS`: kind, instalments and financing stay 0.
acquirer::TPreTransacao_Pag MontaPreTransacao(const QString &operacao, bool definidoNoPOS, int numeroParcelas,
                                              const TParcela *plano, const QString &descricao,
                                              platform::Currency valor, const QString &nomeCliente,
                                              const QString &emailCliente);

// The pre-dated debit's dates: today + 5 to today + 100, proposed today + 30.
QDate PreDatadoMinimo(const QDate &hoje);
QDate PreDatadoMaximo(const QDate &hoje);
QDate PreDatadoProposto(const QDate &hoje);
bool PreDatadoPermitido(const QDate &data, const QDate &hoje);

// The Daxo order's fields that the dialog decides.
struct TDadosPedidoDaxo
{
    QString operacao;
    int numeroParcelas = 0;
    const TParcela *plano = nullptr;
    bool preDatado = false;
    QDate dataPreDatado;
    TConfigDaxoPOS terminal;
    QString cpfCnpjCliente;
    platform::Currency valor;
    QString serialSistema;
    int docModel = 65; // 59 CF-e SAT, 65 NFC-e, 55 the back office's NF-e
    int idVenda = 0;   // the sale id the caller reserved
};
TPayload MontaPedidoDaxo(const TDadosPedidoDaxo &dados);
QString TipoDaxo(const QString &operacao); // "CREDIT", "DEBIT", "BANRICOMPRAS", else "PIX"

// The suffix of the remembered choices ("POS", "POSDAXO", "POSStone").
QString SufixoLembrado(TModoPOS modo);

} // namespace tavil::shared::pos

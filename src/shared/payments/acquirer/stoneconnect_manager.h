#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "shared/payments/acquirer/stone_retorno.h"

// The client of the acquirer's order API: card payments on the store's POS terminals. It creates, reads
// and closes orders, sends the receipt picture to the terminal, and keeps the orders created but not yet
// closed in the pending-orders file ("Stone_" + program name + ".txt" in the program folder), closed at the
// next start by Stone2_0_FecharPendentes.
namespace tavil::shared::acquirer {

enum TStone2_0_StatusFecha { ts2sf_Pago, ts2sf_Cancelado, ts2sf_Falhou };
enum TStone2_0_DocImprimir { ts2di_NFe, ts2di_Cupom, ts2di_Recibo };
enum TStone2_0_TipoIntegracao { ts2tp_ListagemPedido = 0, ts2tp_PgtoDireto = 1 };

struct TPreTransacao_Pag
{
    int tipo = 1;              // 1 debit, 2 credit, 3 voucher
    int parcelamento = 1;      // instalments (credit); 0 or less is 1
    int tipo_parcelamento = 1; // 1 store-financed ("merchant"), 2 issuer-financed ("issuer")
    QString descricao;
    platform::Currency valor;
    QString sNome_Cliente;  // empty: "Consumidor"
    QString sEmail_Cliente; // may be empty
};

struct TRetornoRequisicao
{
    int Codigo = 0;
    QString Retorno;
    QString ErrorMessage;
};

class TStoneConnect_Manager
{
public:
    void Stone2_0_ChavePrivada(const QString &chave) { FsChavePrivada = chave; }

    std::unique_ptr<TStone2_0_Retorno> Stone2_0_CriarPedido(TStone2_0_TipoIntegracao tipo,
                                                            const TPreTransacao_Pag &pagamento,
                                                            const QStringList *seriais, bool imprimirRecibo);
    std::unique_ptr<TStone2_0_Retorno> Stone2_0_FecharPedido(const QString &id, TStone2_0_StatusFecha status);
    std::unique_ptr<TStone2_0_Retorno> Stone2_0_ObterPedido(const QString &id);
    bool Stone2_0_ImprimirNota(const QString &id, TStone2_0_DocImprimir doc, const QString &arquivoImagem);
    // Closes the orders of the pending-orders file (paid ones "paid", the others "failed"); never raises.
    void Stone2_0_FecharPendentes();

    QString MsgUltimoRetorno() const;
    static QString Msg_Cancelada2_0(TStone2_0_TipoIntegracao tipo);

    const TRetornoRequisicao &RetornoUltimaReq() const { return m_retorno; }

    // The body of a new order, as sent (members in the API's order).
    static QByteArray CorpoPedido(TStone2_0_TipoIntegracao tipo, const TPreTransacao_Pag &pagamento,
                                  const QStringList *seriais, bool imprimirRecibo);
    // The amount in cents as the order gets it (0,05 -> 5; 12,34 -> 1234).
    static qint64 ValorEmCentavos(platform::Currency valor);
    // The pending-orders file of this program.
    static QString ArquivoPendentes();
    static QStringList PedidosPendentes();

private:
    enum class EndPoint { Criar, Fechar, Imprimir, Obter };
    bool ExecutaRequisicao(EndPoint tipo, const QByteArray &corpo, const QString &id);
    void FalhaSistema(const QString &mensagem);

    QString FsChavePrivada;
    TRetornoRequisicao m_retorno;
};

} // namespace tavil::shared::acquirer

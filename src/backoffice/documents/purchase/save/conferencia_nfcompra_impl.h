// The pieces the purchase's checks share: conferencia_nfcompra.cpp runs them in order; the checks of the
// returned and origin documents, the sale-invoice series, the access key and the cost centres are in
// conferencia_nfcompra_origem.cpp and centros_custos_nfcompra.cpp.
#pragma once

#include <optional>

#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchase_save::conferencia {

using TFalhaOpcional = std::optional<TResultadoConferenciaNFCompra>;

inline TResultadoConferenciaNFCompra falha(const QString &mensagem,
                                           platform::MessageKind tipo = platform::MessageKind::Warning,
                                           const QString &controle = QString())
{
    TResultadoConferenciaNFCompra r;
    r.ok = false;
    r.mensagem = mensagem;
    r.tipo = tipo;
    r.controle = controle;
    return r;
}

inline QString preenchido(const char *campo)
{
    return QStringLiteral("Campo %1 deve ser preenchido.").arg(QString::fromUtf8(campo));
}
inline QString selecionado(const char *campo)
{
    return QStringLiteral("Campo %1 deve ser selecionado.").arg(QString::fromUtf8(campo));
}

inline bool pergunta(const QString &texto, const QString &titulo, int botaoPadrao = 0)
{
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion | botaoPadrao) ==
           platform::AnswerYes;
}

inline int inteiroDoTexto(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// 15: a return's items of products kept by lot on sale: their lots add up to the item's stock quantity.
TFalhaOpcional ConfereLotesDevolvidos(TDadosNFCompra &dados, platform::db::Connection &conexao, bool devolucao);
// 22: a new return names its origin document (an item's returned document or a manual reference); else the
// message and the return search (control "btnDevolucao").
TFalhaOpcional ConfereOrigemDevolucao(TDadosNFCompra &dados, const TContextoGravacaoNFCompra &ctx, bool devolucao);
// 23, 24: whether the purchase is the store's entry document in its sale-invoice series (sets
// `r.serieVenda`, `r.idCliente`), and what such a document needs.
TFalhaOpcional ConfereSerieVenda(TDadosNFCompra &dados, platform::db::Connection &conexao,
                                 const TContextoGravacaoNFCompra &ctx, TResultadoConferenciaNFCompra &r);
// 25: the access key of a new purchase against its series, model and number.
TFalhaOpcional ConfereChaveAcesso(TDadosNFCompra &dados, bool serieVenda);
// 28: an entry NF-e for a Brazilian party needs its CNPJ/CPF.
TFalhaOpcional ConfereDocumentoParte(TDadosNFCompra &dados, const TContextoGravacaoNFCompra &ctx, bool serieVenda);
// 29: the cost-centre split of items carrying chart accounts (every item has one, every such account has
// centres); cdsCC takes the split as checked.
TFalhaOpcional ConfereCentrosCustos(TDadosNFCompra &dados, platform::db::Connection &conexao,
                                    const TContextoGravacaoNFCompra &ctx);

// The active customer matching the supplier (CNPJ/CPF, name and state registration, in capitals; a foreign
// supplier by name); 0 when none.
int ClienteDoFornecedor(platform::db::Connection &conexao, const TContextoGravacaoNFCompra &ctx);

} // namespace tavil::backoffice::purchase_save::conferencia

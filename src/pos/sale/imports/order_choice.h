#pragma once

#include <vector>

#include <QString>

// What the order import window asks before bringing the chosen orders and quotes into the sale.
namespace tavil::pos {

// "Deseja importar o pedido de venda nº 123 para finalizar a venda?" (module 4), else "o orçamento".
QString PerguntaImportaDav(int idPedido, int idModulo);
// "Deseja importar a ordem de serviço nº 45 para finalizar a venda?"
QString PerguntaImportaOs(int idOs);

struct TDavMarcado
{
    int idPedido = 0;
    int idVendedor = 0;
};

enum class DecisaoDavsMarcados {
    NenhumMarcado,       // "Nenhum registro marcado para importação."
    ObservacaoMultiplos, // observations asked for several documents: refused, nothing imported
    Pergunta             // ask `pergunta`; Yes imports them in the list's order
};

struct TAvaliacaoDavsMarcados
{
    DecisaoDavsMarcados decisao = DecisaoDavsMarcados::NenhumMarcado;
    QString mensagem; // the refusal's text, or the question
    bool vendedoresDiferentes = false; // then the sale keeps the logged-in user as its seller
    int marcados = 0;
};

// The marked rows of a multiple selection. `importaObservacao` the window's "Importar observações";
// `parcelasVisiveis` the instalment grid is on; `ordensServico` words the sellers' sentence for service
// orders.
TAvaliacaoDavsMarcados AvaliaDavsMarcados(const std::vector<TDavMarcado> &marcados, bool importaObservacao,
                                          bool parcelasVisiveis, bool ordensServico = false);

inline constexpr const char *kMsgNenhumMarcado = "Nenhum registro marcado para importação.";
inline constexpr const char *kMsgObservacaoMultiplos =
    "Não é possível importar a observação para o documento fiscal quando importado múltiplos documentos.";

} // namespace tavil::pos

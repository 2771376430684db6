/*
 * Decides from plain values and the product record, which it leaves unchanged, what the form shows
 * and which fields stay open. The layout and the type check need only their arguments. The
 * quantity and movement rules also read the current identifier and call `temMovimentos` last, once
 * the other conditions have not settled the answer.
 */
#include "backoffice/registrations/products/product_layout.h"

#include "backoffice/registrations/products/product_record.h"

namespace tavil::backoffice {

TLayoutTipoItem LayoutPorTipoItem(int idTipoItem, bool novo, const QString &gradeSerie,
                                  bool beneficiosComLinhas, bool controlaLote)
{
    TLayoutTipoItem l;
    l.servico = idTipoItem == kTipoItemServico;
    l.camposServico = l.servico;
    l.camposProduto = !l.servico;
    l.pickersBeneficio = !l.servico && beneficiosComLinhas;
    l.legendaPromocao = l.servico ? QStringLiteral("Atacado") : QStringLiteral("Preço Promocional / Atacado");
    l.grupoPromocional = !l.servico;
    l.abasProduto = !l.servico;
    l.abaLotes = !l.servico && gradeSerie != QLatin1String("S");
    l.gradeSerieNenhum = l.servico;
    // A stored product keeps its mode: the choice opens only for new goods that do not control
    // batches.
    l.gradeSerieHabilitada = !l.servico && novo && !controlaLote;
    l.taxasIss = l.servico;
    return l;
}

std::optional<QString> ConfereTrocaTipoItem(int tipoAnterior, int tipoNovo, bool produtoNovo)
{
    if (tipoNovo < 0)
        return QStringLiteral("Campo %1 deve ser selecionado.").arg(QStringLiteral("Tipo de Item:"));
    // A negative previous type means none was chosen yet, so nothing is compared. Between two
    // goods types both sides are false and the change passes.
    if (!produtoNovo && tipoAnterior >= 0 &&
        (tipoAnterior == kTipoItemServico) != (tipoNovo == kTipoItemServico))
        return QStringLiteral(
            "Não é possível alterar o tipo de item\rde Produto para Serviço (e vice-versa)");
    return std::nullopt;
}

bool QuantidadeEditavel(const TCadastroProduto &cadastro, bool impressoraFiscal,
                        const std::function<bool(int idIdentificador)> &temMovimentos, const QDate &hoje,
                        const QString &permissoesEstoque, int idFuncionario)
{
    // The empty list must be ruled out here, because atual() is read further down.
    if (cadastro.serial() || cadastro.itens.empty())
        return false;
    if (idFuncionario != 0 && permissoesEstoque == QLatin1String("00000000"))
        return false;
    if (cadastro.novo() || !impressoraFiscal)
        return true;
    const int id = cadastro.atual().idIdentificador;
    return cadastro.grade() && cadastro.estoque.dtCadastro == hoje && !(id > 0 && temMovimentos(id));
}

TTravasMovimento TravasPorMovimento(const TCadastroProduto &cadastro, bool documentosFiscais,
                                    const std::function<bool(int idIdentificador)> &temMovimentos)
{
    // Without items the identifier comes from the service record, so atual() is not called on an
    // empty list.
    const int id = cadastro.servicoSelecionado() || cadastro.itens.empty() ? cadastro.servico.idIdentificador
                                                                           : cadastro.atual().idIdentificador;
    if (!documentosFiscais || id <= 0 || !temMovimentos(id))
        return {};
    // Order of the fields: unidade, then ippt. A blank unit gives {false, true}.
    return {!cadastro.estoque.uniMedida.trimmed().isEmpty(), true};
}

} // namespace tavil::backoffice

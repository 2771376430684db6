/*
 * Ties a browse module to the record sheet form that shows its current row and opens that form
 * modally. A fixed table maps the module name to a form class, the form property that takes the
 * key and the field the key is read from; the rest works through the form registry and Qt
 * properties, so no sheet's header is needed here. The products' module also gets a menu entry for
 * the item movement, which opens the same form as its sheet but with the history on.
 */
#include "backoffice/browse/ui/fichas_browse.h"

#include "backoffice/browse/ui/browse_form.h"

#include <memory>

#include <QAction>
#include <QDialog>
#include <QMenu>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

// Looks a module up by its exact name; one without a sheet gets an empty FichaBrowse, which
// Visualiza recognises by the empty class. For example CLIENTES gives TformRelClienteFichaFast,
// whose iIDCliente is filled from ID_CLIENTE, with bHistorico false as an extra property.
FichaBrowse FichaDoModulo(const QString &modulo)
{
    const QVariantMap semHistorico{{QStringLiteral("bHistorico"), false}};
    static const struct
    {
        const char *modulo, *classe, *propriedade, *campo;
        bool historico;
    } fichas[] = {
        {"CLIENTES", "TformRelClienteFichaFast", "iIDCliente", "ID_CLIENTE", true},
        {"FORNECEDORES", "TformRelFornecedorFichaFast", "iIDFornecedor", "ID_FORNEC", true},
        {"CTASRECEBER", "TformRelContaReceberFichaFast", "iIDContaReceber", "ID_CTAREC", false},
        {"CTASPAGAR", "TformRelContaPagarFichaFast", "iIDContaPagar", "ID_CTAPAG", false},
        {"FUNCIONARIOS", "TformRelFuncionarioFichaFast", "iIDFuncionario", "ID_FUNCIONARIO", false},
        {"DESCONTOS", "TformRelDescontoFuncFichaFast", "iIDFuncDesc", "ID_FUNDESC", false},
        {"NFVENDA", "TformRelNFVendaFichaFast", "iIDNFVenda", "ID_NFVENDA", false},
        {"NFCOMPRA", "TformRelNFCompraFichaFast", "iIDNFCompra", "ID_NFCOMPRA", false},
        {"ESTOQUE", "TformRelMovItemFast", "iIDIdentificador", "ID_IDENTIFICADOR", true},
        {"BANCOS", "TformRelBancoContaFichaFast", "iIDConta", "ID_CONTA", false},
        {"MOVDIARIO", "TformRelMovDiarioFichaFast", "iIDMovDiario", "ID_MOVTO", false},
        {"CHEQUESPRE", "TformRelChequeFichaFast", "iIDCheque", "ID_CHEQUE", false},
    };
    for (const auto &f : fichas)
        if (modulo == QLatin1String(f.modulo))
            return {QLatin1String(f.classe), QLatin1String(f.propriedade), QLatin1String(f.campo),
                    f.historico ? semHistorico : QVariantMap()};
    return {};
}

void TFichasBrowse::Monta()
{
    // the current product's movements (its record sheet is the same report without the history)
    if (modulo() == QLatin1String("ESTOQUE"))
        shared::RequerFormulario(item(menuRelatorios(), "mniRelMovItemFast",
                                      QStringLiteral("Movimentação do Item"), [this] { MovimentacaoItem(); }),
                                 QStringLiteral("TformRelMovItemFast"));
}

void TFichasBrowse::Visualiza()
{
    // A module without a sheet, or whose form is not registered, ends here without a message.
    const FichaBrowse ficha = FichaDoModulo(modulo());
    if (ficha.classe.isEmpty() || !shared::FormularioInstalado(ficha.classe))
        return;
    if (!temLinhaAtual()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    // The key is taken before preparaMovimentacaoItem runs, because that step fetches more rows of
    // the same data set.
    const QVariant chave = valorAtual(ficha.campo);
    std::unique_ptr<QWidget> form(shared::CriaFormulario(ficha.classe, &m_janela));
    if (!form)
        return;
    // The extra properties go in first and the key last, all of them before exec, so the sheet
    // opens with its values in place.
    for (auto it = ficha.propriedades.begin(); it != ficha.propriedades.end(); ++it)
        form->setProperty(it.key().toUtf8().constData(), it.value());
    // the products' sheet offers the first listed products too, as the item movement does
    if (modulo() == QLatin1String("ESTOQUE"))
        preparaMovimentacaoItem(*form);
    form->setProperty(ficha.propriedade.toUtf8().constData(), chave.toInt());
    // exec blocks until the sheet closes; the unique_ptr then deletes the form, which also takes
    // it off its parent's list of children.
    if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
        dialogo->exec();
}

void TFichasBrowse::preparaMovimentacaoItem(QWidget &form)
{
    platform::dataset::ClientDataSet &cdsModulo = m_janela.cdsModulo;
    // the list read until its end or its first 100 rows, back on the row the user was on
    const int linha = cdsModulo.recNo();
    while (cdsModulo.recordCount() < kListados && cdsModulo.canFetchMore())
        cdsModulo.fetchMore();
    // Rows beyond kListados are left out even when already loaded: with 250 rows in memory the
    // list holds the first 100. Without the field the list stays empty but is still handed over.
    QVariantList identificadores;
    if (const platform::dataset::Field *campo = cdsModulo.findField(QStringLiteral("ID_IDENTIFICADOR")))
        for (int r = 0; r < cdsModulo.recordCount() && r < kListados; ++r)
            identificadores.append(cdsModulo.valueAt(r, campo->index()).toInt());
    if (linha > 0)
        cdsModulo.setRecNo(linha);
    form.setProperty("exibirOpcaoFiltrosAtivos", true);
    form.setProperty("identificadoresFiltrados", identificadores);
}

void TFichasBrowse::MovimentacaoItem()
{
    if (!temLinhaAtual()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    const QVariant chave = valorAtual(QStringLiteral("ID_IDENTIFICADOR"));
    std::unique_ptr<QWidget> form(shared::CriaFormulario(QStringLiteral("TformRelMovItemFast"), &m_janela));
    if (!form)
        return;
    preparaMovimentacaoItem(*form);
    form->setProperty("bHistorico", true);
    // A null key becomes 0 through toInt.
    form->setProperty("iIDIdentificador", chave.toInt());
    if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
        dialogo->exec();
}

} // namespace tavil::backoffice

/*
 * Maps a module to the form that shows one of its records, and opens that form for the current
 * row. The lookup returns the form's class name, the property that takes the key, the field the
 * key is read from and any fixed properties. The form comes from the registry by its class name,
 * so this code depends on no concrete sheet, and a module without an entry or an installed form
 * does nothing.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <memory>

#include <QDialog>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

// "Visualizar": the record sheet of the module's current row.
namespace tavil::backoffice {

FichaBrowse FichaDoModulo(const QString &modulo)
{
    const QVariantMap semHistorico{{QStringLiteral("bHistorico"), false}};
    // For example, "CLIENTES" gives TformRelClienteFichaFast, with iIDCliente set from ID_CLIENTE
    // and, as its last column is true, bHistorico set to false. "BANCOS" has no fixed properties.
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
        {"MOVDIARIO", "TformRelMovDiarioFichaFast", "iIDMovDiario", "ID_MOVTO", false},
        {"BANCOS", "TformRelBancoContaFichaFast", "iIDConta", "ID_CONTA", false},
    };
    for (const auto &f : fichas)
        if (modulo == QLatin1String(f.modulo))
            return {QLatin1String(f.classe), QLatin1String(f.propriedade), QLatin1String(f.campo),
                    f.historico ? semHistorico : QVariantMap()};
    // An unknown module yields an empty class name, which visualizaFicha tests first.
    return {};
}

void TFormBrowse::visualizaFicha()
{
    const FichaBrowse ficha = FichaDoModulo(sModulo);
    if (ficha.classe.isEmpty() || !shared::FormularioInstalado(ficha.classe))
        return;
    if (!cdsModulo.active() || cdsModulo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    const QVariant chave = valorAtual(ficha.campo);
    std::unique_ptr<QWidget> form(shared::CriaFormulario(ficha.classe, this));
    if (!form)
        return;
    for (auto it = ficha.propriedades.begin(); it != ficha.propriedades.end(); ++it)
        form->setProperty(it.key().toUtf8().constData(), it.value());
    // All properties are set before the dialog runs. A key that is null or not a number becomes 0.
    form->setProperty(ficha.propriedade.toUtf8().constData(), chave.toInt());
    // exec() returns once the dialog is closed, and the unique_ptr then deletes the form, though
    // it also has a parent.
    if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
        dialogo->exec();
}

} // namespace tavil::backoffice

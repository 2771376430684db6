/*
 * Gives the module menu classes one protected doorway to the browse window: most methods simply
 * forward to it, so derived classes need not know its members. The item builders add the real
 * work, joining a menu entry to an installed handler or a registered report and tying it to that
 * registration. What an entry does is decided at the click, not while the menu is built.
 */
#include "backoffice/browse/ui/menus_modulo_browse.h"

#include <memory>

#include <QAction>
#include <QDialog>
#include <QMenu>

#include "backoffice/browse/browse_opening.h"
#include "backoffice/browse/ui/browse_form.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

TMenusModuloBrowse::TMenusModuloBrowse(TFormBrowse &janela) : m_janela(janela) {}

TMenusModuloBrowse::~TMenusModuloBrowse() = default;

const QString &TMenusModuloBrowse::modulo() const
{
    return m_janela.sModulo;
}

QMenu *TMenusModuloBrowse::menuArquivo() const
{
    return m_janela.MenuArquivo;
}

QMenu *TMenusModuloBrowse::menuExibir() const
{
    return m_janela.MenuExibir;
}

QMenu *TMenusModuloBrowse::menuEditar() const
{
    return m_janela.MenuEditar;
}

QMenu *TMenusModuloBrowse::menuRelatorios() const
{
    return m_janela.MenuRelatorios;
}

QAction *TMenusModuloBrowse::itemSair() const
{
    return m_janela.MenuItemSair;
}

bool TMenusModuloBrowse::abreFormularioProdutos(const QString &classe, const QVariantMap &propriedades,
                                                const QString &campoId)
{
    return m_janela.abreFormularioProdutos(classe, propriedades, campoId);
}

QVariantList TMenusModuloBrowse::identificadoresListados(const QString &campo)
{
    return m_janela.identificadoresListados(campo);
}

QAction *TMenusModuloBrowse::itemVisualizar() const
{
    return m_janela.MenuItemVisualizar;
}

QAction *TMenusModuloBrowse::item(QMenu *menu, const char *nome, const QString &texto,
                                  std::function<void()> acao)
{
    return m_janela.itemMenu(menu, nome, texto, std::move(acao));
}

QAction *TMenusModuloBrowse::itemAcao(QMenu *menu, const char *nome, const QString &texto,
                                      const char *manipulador)
{
    // The lambda keeps the bare pointer, not a copy of the text, so manipulador must outlive the
    // action; a string literal does.
    QAction *a = item(menu, nome, texto, [this, manipulador] {
        ExecutaManipuladorBrowse(QLatin1String(manipulador), m_janela);
    });
    shared::RequerFormulario(a, QLatin1String(manipulador));
    return a;
}

// Like itemAcao(), this keeps the pointer classe for later clicks, so it too should be a string
// literal.
QAction *TMenusModuloBrowse::itemRelatorio(const char *nome, const QString &texto, const char *classe,
                                           std::function<std::optional<QVariantMap>()> propriedades)
{
    QAction *a = item(menuRelatorios(), nome, texto, [this, classe, propriedades] {
        // Two empty cases differ here. No function at all gives an empty map and the report opens
        // without properties; a function that returns nullopt stops the opening before any form is
        // created.
        const std::optional<QVariantMap> p = propriedades ? propriedades() : QVariantMap();
        if (!p)
            return;
        // The form lives for this one click: the unique_ptr destroys it when the lambda ends,
        // whichever way it leaves.
        std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), &m_janela));
        if (!form)
            return;
        // Each map key is used as the property name, so it must match the name the report reads.
        // All are set before the dialog runs.
        for (auto i = p->cbegin(); i != p->cend(); ++i)
            form->setProperty(i.key().toLatin1().constData(), i.value());
        if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
            dialogo->exec();
    });
    shared::RequerFormulario(a, QLatin1String(classe));
    return a;
}

void TMenusModuloBrowse::filtroFixo(int posicao)
{
    // Clearing comes first, so that earlier searches do not narrow the fixed filter applied next.
    m_janela.Filtro.LimpaPesquisaFiltros();
    m_janela.FiltroRapido(NomeFiltroRapido(m_janela.sModulo, posicao), posicao);
}

// An open dataset without rows also counts as having no current row.
bool TMenusModuloBrowse::temLinhaAtual() const
{
    return m_janela.cdsModulo.active() && !m_janela.cdsModulo.isEmpty();
}

QVariant TMenusModuloBrowse::valorAtual(const QString &campo) const
{
    return m_janela.valorAtual(campo);
}

int TMenusModuloBrowse::numeroModulo() const
{
    return m_janela.numeroModulo();
}

// The rights are looked up anew at each call, for the employee logged in and the window's module.
QString TMenusModuloBrowse::permissoesModulo() const
{
    return shared::PermissoesFuncionarioModulo(m_janela.Contexto().iFuncionarioLogado,
                                               m_janela.numeroModulo());
}

void TMenusModuloBrowse::defineContaEmUso(int conta, const QString &banco)
{
    m_janela.defineContaEmUso(conta, banco);
}

} // namespace tavil::backoffice

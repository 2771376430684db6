#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QAction;
class QMenu;

namespace tavil::backoffice {

class TFormBrowse;

// One module's own entries in the browse window's menus, over the window's small interface: the menus, the
// named items (kept in the window's item list), the installed handlers and registered forms they reach, the
// module's fixed filters and the current row.
class TMenusModuloBrowse
{
public:
    explicit TMenusModuloBrowse(TFormBrowse &janela);
    virtual ~TMenusModuloBrowse();
    // The entries added to the window's menus (nothing for another module).
    virtual void Monta() = 0;
    // The current row changed: entries that follow the row are set for it.
    virtual void AoMudarLinha() {}

protected:
    const QString &modulo() const;
    QMenu *menuArquivo() const;
    QMenu *menuExibir() const;
    QMenu *menuEditar() const;
    QMenu *menuRelatorios() const;
    // "&Sair" of the "Editar" menu (entries are put before it).
    QAction *itemSair() const;
    // "Visualizar" of the "Arquivo" menu (entries are put before it).
    QAction *itemVisualizar() const;
    // A menu item named `nome` (kept in the window's item list) running `acao`.
    QAction *item(QMenu *menu, const char *nome, const QString &texto, std::function<void()> acao);
    // An item that runs the handler installed under `manipulador`: disabled, with the hint, until it is.
    QAction *itemAcao(QMenu *menu, const char *nome, const QString &texto, const char *manipulador);
    // A "&Relatórios" item that opens the registered report `classe` modally with the properties
    // `propriedades` gives at the click (none: the opening stops there); disabled with the hint until the
    // report is installed.
    QAction *itemRelatorio(const char *nome, const QString &texto, const char *classe,
                           std::function<std::optional<QVariantMap>()> propriedades = {});
    // The module's fixed filter at `posicao` of its quick-filter list, the searches and the temporary
    // conditions cleared first.
    void filtroFixo(int posicao);
    // A registered form over the listed rows (their `campoId` in the property "identificadores") and the
    // active filters, modal; false when it is not installed.
    bool abreFormularioProdutos(const QString &classe, const QVariantMap &propriedades = {},
                                const QString &campoId = QStringLiteral("ID_IDENTIFICADOR"));
    // The listed rows' `campo` (every row read), in the list's order.
    QVariantList identificadoresListados(const QString &campo = QStringLiteral("ID_IDENTIFICADOR"));
    // Whether the list has a current row, and a column of it.
    bool temLinhaAtual() const;
    QVariant valorAtual(const QString &campo) const;
    // The module's number (its rights and stored settings are kept under it).
    int numeroModulo() const;
    // The employee's rights flags of the module.
    QString permissoesModulo() const;
    // The bank account whose movements are shown (0: every account), told to the main window.
    void defineContaEmUso(int conta, const QString &banco);

    TFormBrowse &m_janela;
};

} // namespace tavil::backoffice

#pragma once

#include <QMainWindow>

#include "issuer/list/lista_nfe.h"
#include "issuer/main/inicio_fiscor.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// The main window of Fiscor ("Gerenciador de Notas Fiscais Eletrônicas - Tavil Store"): the NF-e list of
// the current environment with its selections, the contingency panel, the status bar and the menus. The
// actions on a listed NF-e are not built yet: their items are disabled with kTextoNaoDisponivel.
class TFormPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    TFormPrincipal(platform::db::Connection &conexao, TArgumentosFiscor argumentos, QString versao,
                   QWidget *parent = nullptr);

    QTableWidget *DBGridNFe;
    QLabel *pnlContingencia;
    QLabel *StatusPainel0, *StatusPainel1;
    QMenu *mnuExibir;
    QAction *mniConfigurar, *mniAtualizar, *mniSair;

    const QString &sAmbiente() const { return m_ambiente; }
    TListaNFe &Lista() { return m_lista; }

    // The first showing's steps: the guards (the program ends on a refusal), the contingency panel, the
    // environment question, the certificate check, the list, the manifestation mode, the pending NF-e
    // warning. Run once by the first showEvent.
    void FormShow();
    void Seleciona(TSelecaoNFe s);
    void NFePendentesClick() { Seleciona(TSelecaoNFe::PendentesDiaAtual); }
    // Opens the settings window modally (the program ends after a save).
    void AbreConfiguracoes();

protected:
    void showEvent(QShowEvent *ev) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void montaMenus();
    void mostraLinhas();
    void atualizaPainelStatus();
    void leAmbiente();
    void verificaCertificado();

    platform::db::Connection &m_conexao;
    TArgumentosFiscor m_argumentos;
    QString m_versao;
    QString m_ambiente;
    TListaNFe m_lista;
    QList<QAction *> m_selecoes;
    bool m_mostrada = false;
};

} // namespace tavil::issuer

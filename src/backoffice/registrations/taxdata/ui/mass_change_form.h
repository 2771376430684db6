#pragma once

#include <QDialog>
#include <QList>
#include <QVariantList>

#include "backoffice/registrations/taxdata/mass_change.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QValidator;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Alteração de cadastros": the mass change over the browse window's products.
class TFCad_alteracao_em_massa : public QDialog
{
    Q_OBJECT
    // Set by the products browse when opened through the form registry: its listed products in its order
    // (reloads the list) and its active filters (the top status line).
    Q_PROPERTY(QVariantList identificadores WRITE setIdentificadores READ identificadores)
    Q_PROPERTY(QString filtrosRelatorio WRITE setFiltrosRelatorio READ filtrosRelatorio)
public:
    TFCad_alteracao_em_massa(platform::db::Connection &conexao, const QList<int> &identificadores,
                             const QString &filtros, QWidget *parent = nullptr);
    TAlteracaoEmMassa dados;
    QComboBox *cbCampo;
    QLineEdit *edConteudo;
    QComboBox *cbLista, *cbConsulta;
    QLabel *lbFiltros, *lbConteudo, *lbInformacao, *lbStatus;
    QPushButton *btnAplicar, *btnSelecionarTodos, *btnGravar;
    QVariantList identificadores() const;
    void setIdentificadores(const QVariantList &lista);
    QString filtrosRelatorio() const;
    void setFiltrosRelatorio(const QString &filtros);
    QTableWidget *DBGrid1;
    void PreparaCampoAlterar();
    void btnAplicarClick();
    void btnGravarClick();
    void CarregaGrade();
    // A click on a column's title orders the list by it (again: the other way round).
    void OrdenaPelaColuna(int coluna);
    // Leaving the value edit: an NCM must be a whole number; a manufacturer's document takes its mask.
    void edConteudoExit();

protected:
    // Entering the field list hides the value; leaving it prepares the chosen field's value control.
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void EscondeConteudo();
    void LeSelecao();
    void EscreveSelecao();

    std::vector<TEscolhaMassa> m_consulta;
    const TCampoMassa *m_campo = nullptr;
    QValidator *m_apenasNumeros = nullptr;
    QString m_colunaOrdem;
    bool m_ordemDecrescente = false;
};

} // namespace tavil::backoffice

#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include "backoffice/finance/receivables/mala_direta.h"
#include "platform/report/report_definition.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace tavil::platform::db {
class Connection;
}

// The customers browse's letters: the arrears letter and the user's model letters.
namespace tavil::backoffice {

// What both letters share: the company, its logo frame, "Visualizar" and the list of customers the browse
// shows (for "Imprimir para todos os clientes listados").
class TFormMalaDiretaBase : public QDialog
{
public:
    TFormMalaDiretaBase(QWidget *parent, platform::db::Connection &conexao);

    int id_cliente = 0;
    QList<int> clientesListados; // the browse's current list, in its order

    QLabel *imgLogo;
    QCheckBox *cckTodos;
    QPushButton *btnVisualizar;
    platform::report::Report relatorio;

    virtual void ConfiguraRelatorio() = 0;
    void btnVisualizarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    virtual void GravaTextos() = 0;
    QList<int> clientesImpressao() const;
    platform::db::Connection &m_conexao;
    mala::TEmitenteMala m_emitente;
};

// "Mala Direta Clientes em Atraso".
class TFormRelMalaDiretaClientesAtraso : public TFormMalaDiretaBase
{
public:
    TFormRelMalaDiretaClientesAtraso(QWidget *parent, platform::db::Connection &conexao);

    // The server's date and the grace days the cut-off counts from (read on show when not set).
    QDate dDataeHoraDoServidor;
    int iCarenciaCobranca = -1;

    QCheckBox *cckCabecalho, *cckRodape;
    QTextEdit *RichEditCabecalho, *RichEditRodape;
    QLabel *lblNome, *lblEndereco, *lblBairro, *lblCidade, *lblContato;
    QLabel *lblLinha[7];

    void ConfiguraRelatorio() override;

protected:
    void showEvent(QShowEvent *event) override;
    void GravaTextos() override;

private:
    void FormShow();
    bool m_mostrado = false;
};

// "Mala Direta Clientes".
class TFormRelMalaDiretaClientes : public TFormMalaDiretaBase
{
public:
    TFormRelMalaDiretaClientes(QWidget *parent, platform::db::Connection &conexao);

    QComboBox *ComboBoxModelos;
    QTextEdit *RichEditCabecalho;
    QPushButton *btnNovo, *btnExcluir;

    void ConfiguraRelatorio() override;
    void ComboBoxModelosChange();
    void btnNovoClick();
    void btnExcluirClick();
    int idModelo() const { return m_idModelo; }

protected:
    void showEvent(QShowEvent *event) override;
    void GravaTextos() override;

private:
    void carregaModelos(const QString &selecionar);
    QList<mala::TModeloMala> m_modelos;
    int m_idModelo = 0;
    bool m_mostrado = false;
};

// Installs the customers browse's "Carta para mala direta" entries ("MalaDiretaAtrasoClick",
// "MalaDiretaModelosClick").
void InstalaMalaDireta();

} // namespace tavil::backoffice

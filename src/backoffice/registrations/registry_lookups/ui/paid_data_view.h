#pragma once

#include <functional>

#include <QDialog>
#include <QMap>

#include "backoffice/registrations/registry_lookups/verikon.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::backoffice {

// "Consulta CNPJ / CPF": the answer of the maker's paid data query for a company or a person, with the
// balance and the service's error link; "Utilizar" copies it into the caller's record through AoUtilizar.
class TForm_VisualizarRetorno_CNPJ_CPF : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_VisualizarRetorno_CNPJ_CPF(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int Tag = 0;
    QString sTipo; // "Cliente" or "Fornecedor"
    QString sUF;
    int iID_Cidade = 0;
    QString observacao; // the record's current notes
    TServicosConsulta servicos;
    // Writes the copied values into the caller's record.
    std::function<void(const TUsoVerikon &)> AoUtilizar;
    // Asks "Sobrescrever os dados atuais?" (empty: a message box).
    std::function<bool()> confirmaSobrescrita;

    QLabel *lblDocumento, *lblSaldo, *lblError;
    QPushButton *btnUtilizar;
    QWidget *pnlCPF, *pnlCNPJ;
    QMap<QString, QLineEdit *> camposCPF, camposCNPJ;

    // Runs the query and fills the view; false when the answer cannot be shown.
    bool ConsultaDadosDocumento(const QString &sCNPJEmitente, const QString &sDocumento);
    // Fills the view from an answer already received.
    bool ExibeRetorno(const QString &sDocumento, const QString &resposta);
    void btnUtilizarClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    TRetornoVerikon m_retorno;
};

} // namespace tavil::backoffice

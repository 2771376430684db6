#pragma once

#include <QObject>

#include "platform/dataset/client_dataset.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The emission data at the top of the sale window: the invoice's number, its series and model (a series
// without a first number asks for one; a printed series checks its printer), the issue and exit dates
// against the server's date, the exit time and the seller.
class TSecaoEmissaoNFVenda : public QObject
{
public:
    // The widgets go to the top rows of the header's grid.
    TSecaoEmissaoNFVenda(TFormNFVenda &janela, QWidget *pai, QGridLayout *grade);

    // The sellers (an empty first entry).
    void PreencheVendedores();
    // The series and models the invoice may take (`novas`: those a new invoice may use).
    void PreencheSeries(bool novas);
    // The header's number, series, dates, exit time and seller in the editors.
    void MostraEmissao();
    // The seller `idVendedor` chosen when it is in the list; false otherwise.
    bool EscolheVendedor(const QVariant &idVendedor);
    bool TemVendedor(const QVariant &idVendedor) const;

    // A new invoice's series label opens the series box; a recorded invoice's does nothing.
    void LabelSerieClick();
    void dblSerieModeloExit();
    void KvDBEditHoraSaidaExit();
    void KvDBEditDtEmissaoExit();
    void KvDBEditDtSaidaExit();

    QLabel *LabelNumeroNF = nullptr, *LabelSerie = nullptr;
    QComboBox *dblSerieModelo = nullptr, *dblVendedor = nullptr;
    QLineEdit *KvDBEditDtEmissao = nullptr, *KvDBEditDtSaida = nullptr, *KvDBEditHrSaida = nullptr;
    // The series offered (SERIEMODELO, ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) and the
    // sellers.
    platform::dataset::ClientDataSet CDSNFVENDA_GEN_ID, cdsFuncionario;

protected:
    // The emission date's keys: Enter goes on to the lines or the exit date, F7 toggles the recipient.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormNFVenda &m_janela;
};

} // namespace tavil::backoffice::sale

#pragma once

#include <memory>
#include <vector>

#include <QObject>

#include "backoffice/documents/sale/rules/pesquisa_paineis.h"
#include "platform/dataset/client_dataset.h"

class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The pickup and delivery places of the sale window ("Local de Retirada/Entrega"): a supplier where the
// goods are picked up and a customer where they are delivered, each searched by name, code or document
// (the search mode of its menu) with the chosen party's data shown read only under it; the party chosen
// goes to the header (ID_FORNEC_RETIRADA, ID_CLIENTE_ENTREGA), an emptied search clears it.
class TSecaoLocaisNFVenda : public QObject
{
public:
    TSecaoLocaisNFVenda(TFormNFVenda &janela, QWidget *corpo);
    ~TSecaoLocaisNFVenda() override;

    // Enter in a search: the parties found (one that matches is taken).
    void EditRetiradaKeyPress(int key);
    void EditEntregaKeyPress(int key);
    // The invoice's places searched by their codes and shown; false when it has none.
    bool MostraLocaisDaNota();
    // Leaving a search with a text that named no party yet: the active party whose name contains it (the
    // one whose name starts with it first) is taken; nothing found keeps the field as it was.
    void PanelRetiradaExit();
    void PanelEntregaExit();
    // Entering the delivery place: the invoice's delivery party, when it has one, searched by its code
    // again, so that its data show.
    void pnlEntregaEnter();

    QWidget *pnlRetirada = nullptr, *pnlEntrega = nullptr;
    QLineEdit *EditRetirada = nullptr, *EditEntrega = nullptr;
    platform::ui::DBGrid *DBGridRetirada = nullptr, *DBGridEntrega = nullptr;
    QPushButton *BitBtnOKRetirada = nullptr, *btnOKEntrega = nullptr;
    // The chosen party's data, read only: CNPJ, END_COMPLETO, END_BAIRRO, END_CEP, CIDADE, UF,
    // FONE_COMER_COMPLETO and INSC_ESTAD of the pickup (supplier) and delivery (customer) search.
    std::vector<QLineEdit *> camposRetirada, camposEntrega;
    platform::dataset::ClientDataSet qryRetirada, qryEntrega;
    sale_form::TModoPesquisa modoLocais = sale_form::TModoPesquisa::ComecandoCom;

protected:
    // Quotes refused in the searches, Enter searches, Down goes into an unfolded list, another key forgets
    // the chosen party's code; leaving a search for outside its panel takes the party it names.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormNFVenda &m_janela;
    std::unique_ptr<platform::dataset::DataSource> dsRetirada, dsEntrega;
    QWidget *m_dadosEntrega = nullptr; // the delivery party's read-only data

    // Whether `w` lies in the delivery place (its search, data or "OK").
    bool NaEntrega(const QWidget *w) const;

    void Monta(QWidget *corpo);
    void PesquisaParte(sale_form::TPainelPesquisa painel, QLineEdit *edit, platform::ui::DBGrid *grade,
                       platform::dataset::ClientDataSet &ds, const char *campoParte);
    void LigaParte(sale_form::TPainelPesquisa painel, QLineEdit *edit, platform::dataset::ClientDataSet &ds,
                   const char *campoParte);
    // The "OK" under a search, given the focus when its panel is on screen.
    void FocaOK(QPushButton *ok);
    // The list's row `linha` (counted from 0): its name into the search and, when `liga`, its id into the
    // invoice's party field.
    void TomaLinhaDaLista(QLineEdit *edit, platform::dataset::ClientDataSet &ds, const char *campoParte,
                          int linha, bool liga);
    // The current row of a search in its read-only fields (empty without one).
    void MostraDadosParte(platform::dataset::ClientDataSet &ds, const std::vector<QLineEdit *> &campos);
};

} // namespace tavil::backoffice::sale

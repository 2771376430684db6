#pragma once

#include <QObject>
#include <QString>

class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "Seriais" of the line-item editor: the serials of a product sold or bought by serial, checked in
// a list (a sale line takes the product's serials in stock, a purchase line lists those it enters and
// takes new ones typed with "Novo"), searched as typed; the checked ones make the line's quantity.
class TAbaSeriaisCadItem : public QObject
{
public:
    TAbaSeriaisCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    // A sale line: the product's serials it may take (those of a composition or of another line left
    // out), this line's checked.
    void CarregaListaSeriais();
    // A purchase line: the serials it enters, checked.
    void ListaSeriaisDaCompra();
    // A serial checked or cleared (row of the list): the line's serial rows and its quantity follow.
    void CheckListBoxSerialClickCheck(int linha);
    // A serial typed for a purchase line (checked at once).
    void BitBtnSerial_NovoClick();
    // The search of the serial list: the first serial containing the text becomes the current one.
    void MaskSerialPesquisaKeyUp(const QString &texto);
    int SeriaisMarcados() const;
    // The last serial checked (empty: none).
    QString UltimoMarcado() const;

    QListWidget *CheckListBoxSerial = nullptr;
    QLineEdit *MaskSerialPesquisa = nullptr;
    QPushButton *BitBtnSerial_Novo = nullptr;

private:
    TFormCadItem &m_editor;
};

} // namespace tavil::backoffice::items

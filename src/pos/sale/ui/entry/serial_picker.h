#pragma once

#include <QList>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "pos/sale/entry/product_stock_controls.h"
#include "shared/routines/ui/padrao_cfe.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

// The serial picker of an item: the product's serials in stock that the open sale has not taken yet, as a
// check list; OK returns the ticked ones (exactly `cQtde_Marcar` when it is above 0).
namespace tavil::pos {

class TFormSeriais : public shared::TFormPadraoCFe
{
public:
    // `seriaisVenda`: the serials the open sale's items take (ID_SERIAL); they are not offered.
    TFormSeriais(platform::db::Connection &conexao, QList<TSerialEstoque> seriais, int idIdentificador,
                 const QString &sDescricaoProduto, const QList<int> &seriaisVenda, QWidget *parent = nullptr);

    bool bExibirTela = true;
    platform::Currency cQtde_Marcar;

    QStringList getSeriais_Marcados() const;
    // Ticks the offered serials of these ids (an earlier choice).
    void MarcaSeriais(const QList<int> &idsSeriais);
    QStringList getIDSeriais_Marcados() const;

    QListWidget *CheckListBoxSeriais = nullptr;
    QLineEdit *EditSerial = nullptr;
    QPushButton *ButtonPesquisa = nullptr;
    QLabel *LabelProduto = nullptr;

    void btnOkClick();
    void ButtonPesquisaClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void atualizaOk();
    QList<TSerialEstoque> m_seriais;
};

} // namespace tavil::pos

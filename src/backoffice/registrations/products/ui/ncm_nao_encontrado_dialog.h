#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavil::backoffice {

// An article of the maker's support site (setting SITE_FABRICANTE): the site followed by "/artigos/" and
// the number.
QString EnderecoArtigoFabricante(int numero);

// The notice of an NCM missing from the IBPT tax-rate table, with the buttons "OK" and "Mais detalhes";
// "Mais detalhes" opens the support article on the NCM (article 1646 of the maker's site) in the browser
// and closes the notice.
class TFrmNcmNaoEncontrado : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmNcmNaoEncontrado(QWidget *parent = nullptr);

    QLabel *lblMensagem;
    QPushButton *btnOk;
    QPushButton *btnMaisDetalhes;

    void btnMaisDetalhesClick();
};

} // namespace tavil::backoffice

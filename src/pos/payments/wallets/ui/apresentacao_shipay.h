#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavil::pos::shipay {

// "Apresentação Shipay": three links (the service's site, the integration request, the article on the
// register's settings; the addresses are [SHIPAY] SITE, INTEGRACAO and ARTIGO of tavil.ini, a link without
// an address disabled) opened in the default browser, and OK.
class TFApresetacaoShipay : public QDialog
{
    Q_OBJECT
public:
    explicit TFApresetacaoShipay(QWidget *parent = nullptr);

    QLabel *lblSite;
    QLabel *lblIntegracao;
    QLabel *lblArtigo;
    QPushButton *btnOK;
};

} // namespace tavil::pos::shipay

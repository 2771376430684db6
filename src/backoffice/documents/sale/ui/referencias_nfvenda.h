#pragma once

#include <memory>

#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice::sale {

class TFormNFVenda;
class TFormNFVenda_Pesquisa_Origem;

// What the sale invoice refers to beyond its lines: the invoice it complements ("&Complemento": the origin
// chosen once, "Comp. NF: n" on the button, the tax amounts then typed by hand), the marketplace
// intermediary ("&Marketplace") and the public buyer's commitment note, order and contract ("Nota de
// Empenho"), each kept on the header.
class TReferenciasNFVenda : public QObject
{
public:
    // The footer's "&Complemento" and "Nota de Empenho" (hidden) are made in `pai`.
    TReferenciasNFVenda(TFormNFVenda &janela, QWidget *pai);
    ~TReferenciasNFVenda() override;

    void btnComplementoClick();
    void bitBtnMarketplaceClick();
    void bNotaEmpenhoClick();
    // "Nota de Empenho" shows once a line carries the ICMS relief reason of a sale to a public body: the line
    // just included or changed, or any line of a recorded invoice opened.
    static constexpr int kMotivoDesoOrgaoPublico = 8;
    void MostraNotaEmpenhoSeOrgaoPublico(int idMotivoDeso);
    void MostraNotaEmpenhoDasLinhas(const platform::dataset::ClientDataSet &linhas);
    // A recorded complementary invoice: its origin read again.
    void RetomaComplemento(int numero, const QString &finalidade);
    // The complement-origin picker while the invoice complements another (null otherwise).
    TFormNFVenda_Pesquisa_Origem *OrigemComplemento() const { return origem.get(); }
    // The origin forgotten (the window closes).
    void Esquece();

    QPushButton *btnComplemento = nullptr, *bNotaEmpenho = nullptr;
    // The intermediary as last confirmed.
    QString FInd_Intermed;
    int FID_Intermed = 0;

private:
    TFormNFVenda &m_janela;
    // The complement origin chosen ("Comp. NF: " on the button), kept until the window closes.
    std::unique_ptr<TFormNFVenda_Pesquisa_Origem> origem;
};

} // namespace tavil::backoffice::sale

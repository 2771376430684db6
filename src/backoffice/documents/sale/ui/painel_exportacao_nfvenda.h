#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The export data of the sale window ("Dados de exportação"): the shipping state and the places of
// shipping and of clearance, written to the header's export fields when it carries them. The panel floats
// over the window above the footer's "Exportação" button; "X" closes it.
class TPainelExportacaoNFVenda : public QFrame
{
public:
    // `ufs`: the states offered for the shipping (an empty first entry comes before them).
    TPainelExportacaoNFVenda(TFormNFVenda &janela, const QStringList &ufs);

    // The panel over `botao`, showing what the invoice holds (a recorded invoice brings its export data);
    // nothing while it is disabled.
    void Mostra(const QWidget *botao);
    // Enabled for an export; a disabled one is hidden.
    void Habilita(bool exportacao);

    QLabel *LabelEmbarque = nullptr; // the panel's title
    QComboBox *dbcbxUF_EMBARQ = nullptr;
    QLineEdit *dbedtLOC_EMBARQ = nullptr, *dbedtLOC_DESPACHO = nullptr;

private:
    TFormNFVenda &m_janela;

    void GravaExportacao(const char *campo, const QString &valor);
};

} // namespace tavil::backoffice::sale

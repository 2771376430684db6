#pragma once

#include <functional>

#include <QDate>

#include "pos/settings/ui/settings_page.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The send of the documents this register issued in contingency, on the connection, from the owner window.
// The issued sales install it (InstalaEnvioContingenciaDasConfiguracoes), so that the settings do not reach
// the window above them; not installed, the page sends nothing.
using TEnvioContingenciaPendente =
    std::function<void(platform::db::Connection &conexao, int caixa, QWidget *dono)>;
void InstalaEnvioContingenciaPendente(TEnvioContingenciaPendente envio);

// Page "Contingência da NFC-e": whether this station issues in offline contingency, its start for every
// station or for this one and its end (at once, whatever the window's save), the documents issued meanwhile
// sent, and the automatic contingency's settings (saved with the window).
class TPaginaContingencia : public TPaginaConfiguracao
{
public:
    explicit TPaginaContingencia(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &valores) override;
    using TPaginaConfiguracao::Grava;
    void AposGravar() override;

    // Replaceable in tests: the certificate's expiry date (default: the NFC-e object's
    // DataVencimentoCertificado on the main connection), today, this station's identity and the send of
    // the contingency documents (default: the installed send, the issued-sales window filtered on "CFes em
    // Contingência").
    std::function<QDate()> vencimentoCertificado;
    std::function<QDate()> hoje;
    QString serialEstacao;
    std::function<void()> enviaNotasContingencia;
    // The sale screen's re-reading of its contingency state (told whether contingency was just left).
    std::function<void(bool saiu)> verificaContingencia;

    void AtualizaSituacaoContingencia();
    // Starts (`porCaixa`: for this station only) or, in contingency, ends the offline contingency.
    void AlternaContingencia(bool porCaixa);
    void TransmiteContingenciaPendente();
    bool EmContingencia() const { return m_idContingencia > 0; }

private:
    void btnContingenciaClick();
    bool verificaCertificado();

    int m_idContingencia = 0;
    QLabel *lbSituacao = nullptr;
    QPushButton *btnContingencia = nullptr;
    QMenu *m_menu = nullptr;
    QTableWidget *dbgContingencia = nullptr;
    QCheckBox *chkAutoContingencia = nullptr;
    QSpinBox *seTempoAutoContingencia = nullptr;
};

} // namespace tavil::pos

// Opening a page of the events window: the page, its mark on the navigation buttons, where the keys go and
// what the manifest pages ask on opening.
#include "issuer/ui/form_eventos_nfe.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::issuer {

namespace {

const char *const kOrange = "#EA7500";

} // namespace

void TFormEventosNfe::pintaNavegacao(QPushButton *ativo)
{
    for (QPushButton *b : {lblCCe, lblEnviarCCe, lblCancelamentos, lblEnviarCancelamento, lblNotasEmitidas}) {
        QFont f = b->font();
        f.setBold(b == ativo);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("border: none; border-bottom: 3px solid %1;")
                             .arg(b == ativo ? QLatin1String(kOrange) : QLatin1String("#C0C0C0")));
    }
    // without an active label the sixth bar is the one in colour ("Enviar Manifestação")
    barEnviarManifestacao->setStyleSheet(
        QStringLiteral("background: %1;").arg(ativo ? QLatin1String("#C0C0C0") : QLatin1String(kOrange)));
}

TFormEventosNfe::Pagina TFormEventosNfe::PaginaAtual() const
{
    return Pagina(pgcEventos->currentIndex());
}

void TFormEventosNfe::AbrePagina(Pagina p)
{
    if (m_eventoManifesto && p < Manifestacao)
        p = Manifestacao;
    pgcEventos->setCurrentIndex(int(p));
    QPushButton *const ativos[] = {lblCCe,           lblEnviarCCe, lblCancelamentos, lblEnviarCancelamento,
                                   lblNotasEmitidas, nullptr};
    pintaNavegacao(ativos[int(p)]);
    focaPagina();
    if (p == EnviarManifestacao) {
        edChaveManif->setFocus();
        atualizaDownload();
        chkDownloadImportacao->setEnabled(rbConfirmacao->isChecked());
        if (!m_eventoManifesto &&
            shared::LeParametro(m_conexao, QStringLiteral("NFC_EVENTO_MSG_MANIFESTE_FACIL")).trimmed() !=
                QLatin1String("-1")) {
            bool naoMostrar = false;
            if (MostraDica)
                MostraDica(naoMostrar);
            if (naoMostrar)
                shared::GravaParametro(
                    m_conexao, QStringLiteral("NFC_EVENTO_MSG_MANIFESTE_FACIL"), QStringLiteral("-1"),
                    QStringLiteral("Mensagem para avisar usuário maneira simplificada de importar"), 0, true);
        }
    }
    if (p == Manifestacao)
        selecionaChaveArgumento();
}

void TFormEventosNfe::changeEvent(QEvent *ev)
{
    QDialog::changeEvent(ev);
    if (ev->type() == QEvent::ActivationChange && isActiveWindow())
        selecionaChaveArgumento();
}

// The keys go to the page opened, never to the page buttons; a memo whose hint would hide takes them only
// when nothing else is there.
void TFormEventosNfe::focaPagina()
{
    if (QWidget *w = shared::PrimeiroControleTab(pgcEventos->currentWidget(),
                                                 {memoCorrecao, memoJustificativa, memoJustificativaManif}))
        w->setFocus();
}

} // namespace tavil::issuer

/*
 * Turns the writer's progress notices into a wait popup that changes form once. A popup without a
 * bar covers the start, the first item replaces it with one that has a bar, and the confirmation
 * removes it. Whether Progresso is null tells the two forms apart.
 */
#include "backoffice/documents/sale/ui/save/aguarde_gravacao_nfvenda.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace tavil::backoffice::sale_save {

TAguardeGravacaoNFVenda::~TAguardeGravacaoNFVenda()
{
    shared::LiberaComponente(m_popup);
}

void TAguardeGravacaoNFVenda::Etapa(TEtapaGravacaoNFVenda etapa, int n, int total, const QString &texto)
{
    switch (etapa) {
    case TEtapaGravacaoNFVenda::Inicio:
        shared::MostraAguardeEm(m_popup, 0, QStringLiteral("Gravando a nota fiscal..."), false, false);
        break;
    case TEtapaGravacaoNFVenda::Item:
        // The barless popup has to go first, because the next step creates the one with the bar
        // only when m_popup is null.
        if (m_popup && !m_popup->Progresso)
            shared::LiberaComponente(m_popup);
        if (!m_popup)
            shared::MostraAguardeEm(m_popup, total, QStringLiteral("Gravando a nota fiscal..."), true, false);
        if (m_popup) {
            if (m_popup->Progresso) {
                m_popup->Progresso->setValue(n);
                if (m_popup->lProgresso)
                    m_popup->lProgresso->setText(texto);
            }
            // The popup repaints; keys and clicks wait (the window being saved takes none).
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        break;
    case TEtapaGravacaoNFVenda::Confirmacao:
        shared::LiberaComponente(m_popup);
        break;
    // Other stages reset the text of a barless popup; once the bar is up they change nothing.
    default:
        if (m_popup && !m_popup->Progresso)
            m_popup->lblProgresso->setText(QStringLiteral("Gravando a nota fiscal..."));
        break;
    }
}

} // namespace tavil::backoffice::sale_save

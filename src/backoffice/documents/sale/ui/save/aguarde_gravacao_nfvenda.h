#pragma once

#include <QPointer>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "shared/routines/ui/wait_popup.h"

// The wait popup while "&Finalizar" writes the invoice: "Gravando item n de N" with a bar that counts the
// lines; it closes when the writer is about to commit (and when the observer goes, after a failure).
namespace tavil::backoffice::sale_save {

class TAguardeGravacaoNFVenda : public IObservadorGravacaoNFVenda
{
public:
    TAguardeGravacaoNFVenda() = default;
    ~TAguardeGravacaoNFVenda() override;
    TAguardeGravacaoNFVenda(const TAguardeGravacaoNFVenda &) = delete;
    TAguardeGravacaoNFVenda &operator=(const TAguardeGravacaoNFVenda &) = delete;

    void Etapa(TEtapaGravacaoNFVenda etapa, int n, int total, const QString &texto) override;

    // The popup while it is shown (null otherwise).
    shared::TFormAguarde *Popup() const { return m_popup.data(); }

private:
    QPointer<shared::TFormAguarde> m_popup;
};

} // namespace tavil::backoffice::sale_save

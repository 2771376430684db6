#include "pos/settings/ui/settings_page.h"

#include <QSpinBox>

#include "shared/routines/messages/messages.h"

namespace tavil::pos {

bool TPaginaConfiguracao::GravaAgora()
{
    TValoresConfiguracao v = m_contexto.valores;
    Grava(v);
    const auto daPagina = [this](const TChaveConfiguracao &c) { return Grava(c); };
    try {
        GravaValoresConfiguracao(m_contexto.conexao, m_contexto.arquivos, v, daPagina);
    } catch (const EGravacaoConfiguracao &e) {
        shared::MostraMensagem(e.mensagem(), platform::MessageKind::Error);
        return false;
    }
    for (const TChaveConfiguracao &c : ChavesConfiguracao())
        if (daPagina(c))
            m_contexto.valores.define(c.id(), v.valor(c.id()));
    return true;
}

QSpinBox *CaixaNumero(const char *nome, int minimo, int maximo)
{
    auto *s = Nomeado(new QSpinBox, nome);
    s->setRange(minimo, maximo);
    s->setMaximumWidth(90);
    return s;
}

} // namespace tavil::pos

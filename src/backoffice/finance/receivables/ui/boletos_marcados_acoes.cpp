#include "backoffice/finance/receivables/ui/boletos_marcados_acoes.h"

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/reenvio_boletos.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using contas::TAcaoBoleto;
using platform::MessageKind;

namespace {

// The receivables in view that are marked (MARCADO "S"), in the list's order.
QList<contas::TContaMarcada> marcadas(const TFormBrowse &janela)
{
    QList<contas::TContaMarcada> r;
    const auto &ds = janela.cdsModulo;
    if (!ds.active())
        return r;
    const auto indice = [&ds](const char *nome) {
        const platform::dataset::Field *f = ds.findField(QLatin1String(nome));
        for (int i = 0; f && i < ds.fieldCount(); ++i)
            if (&ds.field(i) == f)
                return i;
        return -1;
    };
    const int marcado = indice("MARCADO"), id = indice("ID_CTAREC"), documento = indice("DOCUMENTO");
    if (marcado < 0 || id < 0)
        return r;
    for (int linha = 0; linha < ds.recordCount(); ++linha) {
        if (ds.valueAt(linha, marcado).toString().trimmed() != QLatin1String("S"))
            continue;
        contas::TContaMarcada c;
        c.idContaReceber = ds.valueAt(linha, id).toInt();
        c.documento = documento >= 0 ? ds.valueAt(linha, documento).toString().trimmed() : QString();
        r << c;
    }
    return r;
}

void reenviaCancela(TFormBrowse &janela, TAcaoBoleto acao)
{
    const QList<contas::TContaMarcada> contas = marcadas(janela);
    if (contas.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta Marcada!"), MessageKind::Information);
        return;
    }
    const QString palavra = contas::PalavraAcaoBoleto(acao);
    if (shared::CaixaMensagem(QStringLiteral("Tem certeza que deseja ") + palavra +
                                  QStringLiteral(" o boleto das contas marcadas?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    const contas::TResultadoBoletos r = contas::ReenviaCancelaBoletos(*shared::ConexaoPrincipal, acao, contas);
    if (!r.gravado)
        shared::MostraMensagem(QStringLiteral("Não foi possível ") + palavra + QStringLiteral(" o(s) boleto(s)."),
                               MessageKind::Information);
    else
        shared::MostraMensagem(contas::MensagemBoletos(acao, r), MessageKind::Information);
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

} // namespace

void InstalaAcoesBoletosMarcados()
{
    RegistraManipuladorBrowse(QStringLiteral("Reenviarboleto1Click"),
                              [](TFormBrowse &janela) { reenviaCancela(janela, TAcaoBoleto::Reenviar); });
    RegistraManipuladorBrowse(QStringLiteral("Noenviarboleto1Click"),
                              [](TFormBrowse &janela) { reenviaCancela(janela, TAcaoBoleto::Cancelar); });
}

} // namespace tavil::backoffice

// The issued-sales window's document actions that are built: "Enviar" (button and popup item), "Status da
// NFC-e" (button and "Consultar NFCe") and "Status do WebService". The work is in pos/documents/actions;
// the window gives it the current row and refreshes the list afterwards.
#include <QAction>

#include "platform/dataset/field.h"
#include "platform/ui/image_button.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"

namespace tavil::pos {

namespace {

void habilita(platform::ui::TImageButton *b, std::function<void()> clique)
{
    b->setEnabled(true);
    b->setToolTip(b->accessibleName());
    b->OnClick = std::move(clique);
}

void habilita(QAction *a)
{
    a->setEnabled(true);
    a->setToolTip(QString());
    a->setStatusTip(QString());
}

} // namespace

void TFormVendasEmitidas::ligaAcoesEnvio()
{
    habilita(Botao(QStringLiteral("ImageButtonEnviar")), [this] { ImageButtonEnviarClick(); });
    habilita(Botao(QStringLiteral("ImageButtonStatusNfe")), [this] { ImageButtonStatusNfeClick(); });
    habilita(Botao(QStringLiteral("ImageButtonStatus")), [this] { ImageButtonStatusClick(); });
    habilita(mnuEnviar);
    habilita(mnuConsultar);
    connect(mnuEnviar, &QAction::triggered, this, [this] { ImageButtonEnviarClick(); });
    connect(mnuConsultar, &QAction::triggered, this, [this] { ImageButtonStatusNfeClick(); });
}

TLinhaDocumento TFormVendasEmitidas::LinhaAtual() const
{
    TLinhaDocumento l;
    l.idNFVenda = CampoAtual(QStringLiteral("ID_NFVENDA")).toInt();
    l.modelo = CampoAtual(QStringLiteral("NF_MODELO"));
    l.status = CampoAtual(QStringLiteral("STATUS"));
    l.chave = CampoAtual(QStringLiteral("ID_NFE"));
    l.formaPagto = CampoAtual(QStringLiteral("FMA_PGTO"));
    l.contingencia = CampoAtual(QStringLiteral("CONTINGENCIA")) == QLatin1String("S");
    l.idPdv = CampoAtual(QStringLiteral("ID_PDV")).toInt();
    l.clonadoNaoProcessado = CampoAtual(QStringLiteral("CLONADO_NPROC")) == QLatin1String("S");
    if (qryNFCe.active() && !qryNFCe.isEmpty())
        if (platform::dataset::Field *f = qryNFCe.findField(QStringLiteral("VLR_TOTAL")))
            l.valorTotal = f->asCurrency();
    return l;
}

void TFormVendasEmitidas::ImageButtonEnviarClick()
{
    const TLinhaDocumento l = LinhaAtual();
    if (l.idNFVenda != 0 && VerificaClonadaNaoProcessada())
        return;
    TContextoAcoes ctx(m_conexao);
    ctx.idPdvTela = m_opcoes.idPdv;
    ctx.criaNFCe = m_opcoes.criaNFCe;
    EnviaDocumento(l, ctx);
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::ImageButtonStatusNfeClick()
{
    const TLinhaDocumento l = LinhaAtual();
    if (!l.ehSAT() && VerificaClonadaNaoProcessada())
        return;
    TContextoAcoes ctx(m_conexao);
    ctx.idPdvTela = m_opcoes.idPdv;
    ctx.criaNFCe = m_opcoes.criaNFCe;
    ConsultaStatusDocumento(l, ctx);
    if (!l.ehSAT())
        ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::ImageButtonStatusClick()
{
    TContextoAcoes ctx(m_conexao);
    ctx.criaNFCe = m_opcoes.criaNFCe;
    ConsultaStatusServico(m_opcoes.tipoCFe, ctx);
    ImageButtonAtualizaClick();
}

} // namespace tavil::pos

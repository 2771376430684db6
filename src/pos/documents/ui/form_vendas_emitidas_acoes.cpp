// The issued-sales window's document actions that are built: "Enviar" (button and popup item), "Status da
// NFC-e" (button and "Consultar NFCe") and "Status do WebService". The work is in pos/documents/actions;
// the window gives it the current row and refreshes the list afterwards.
#include <QAction>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/image_button.h"
#include "pos/documents/actions/cfe_cancelamento.h"
#include "pos/documents/actions/clonagem.h"
#include "pos/documents/actions/envio_contingencia.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/documents/actions/estorno_pagamentos.h"
#include "pos/documents/actions/reabertura.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/ui/wait_popup.h"

#include "pos/documents/paf/ui/estoque_paf_ui.h"
#include "pos/documents/ui/form_cancelar.h"
#include "pos/documents/ui/form_inutilizar.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/ui/form_contingencia.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/settings/ui/settings_contingency_page.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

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
    habilita(Botao(QStringLiteral("ImageButtoninutilizar")), [this] { ImageButtoninutilizarClick(); });
    habilita(mnuInutilizar);
    connect(mnuInutilizar, &QAction::triggered, this, [this] { ImageButtoninutilizarClick(); });
    habilita(mnuConsultarDigest);
    connect(mnuConsultarDigest, &QAction::triggered, this, [this] { ConsultarDigest1Click(); });
    habilita(mnuEnviarPendentes);
    habilita(mnuEnviarContingencia);
    connect(mnuEnviarPendentes, &QAction::triggered, this, [this] { EnviaNotasContingencia(true); });
    connect(mnuEnviarContingencia, &QAction::triggered, this, [this] { EnviaNotasContingencia(false); });
    connect(mnuEnviar, &QAction::triggered, this, [this] { ImageButtonEnviarClick(); });
    connect(mnuConsultar, &QAction::triggered, this, [this] { ImageButtonStatusNfeClick(); });
    habilita(Botao(QStringLiteral("ImageButtonCancela")), [this] { ImageButtonCancelaClick(); });
    habilita(mnuCancelar);
    connect(mnuCancelar, &QAction::triggered, this, [this] { ImageButtonCancelaClick(); });
    habilita(mnuClonar);
    habilita(mnuClonarTodosPendentes);
    connect(mnuClonar, &QAction::triggered, this, [this] { mnuClonarClick(); });
    connect(mnuClonarTodosPendentes, &QAction::triggered, this, [this] { mnuClonarTodosPendentesClick(); });
    if (m_opcoes.abreVenda) {
        habilita(mnuAlterar);
        connect(mnuAlterar, &QAction::triggered, this, [this] { mnuAlterarClick(); });
    }
}

namespace {

// The wait popup of the CF-e actions and of the clone of every pending document: shown with a text,
// closed with none.
void AguardeCFe(const QString &texto)
{
    if (texto.isEmpty())
        shared::FechaAguarde();
    else
        shared::uFuncoesKv::MostraAguarde(0, texto, false, false);
}

} // namespace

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
    ctx.idPdvTela = m_opcoes.caixa;
    ctx.criaNFCe = m_opcoes.criaNFCe;
    ctx.imprimeNFCeAutorizada = [this](int venda) {
        ImprimeVenda(venda, QStringLiteral("65"), false, false);
    };
    ctx.aguarde = AguardeCFe;
    ctx.produzComposicao = m_opcoes.produzComposicao;
    ligaPrimeiroDocumentoDoDia(ctx);
    EnviaDocumento(l, ctx);
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::ImageButtonStatusNfeClick()
{
    const TLinhaDocumento l = LinhaAtual();
    if (!l.ehSAT() && VerificaClonadaNaoProcessada())
        return;
    TContextoAcoes ctx(m_conexao);
    ctx.idPdvTela = m_opcoes.caixa;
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

void TFormVendasEmitidas::ImageButtoninutilizarClick()
{
    const TLinhaDocumento l = LinhaAtual();
    if (l.ehSAT()) {
        if (const auto recusa = RecusaInutilizacaoCFe(l)) {
            shared::MostraMensagem(recusa->texto, recusa->tipo);
            return;
        }
        if (!AutorizacaoSupervisor(OperacaoCancelamento))
            return;
        TContextoAcoes ctx(m_conexao);
        ctx.idPdvTela = m_opcoes.caixa;
        ctx.inutilizaCFe = m_opcoes.inutilizaCFe;
        ctx.aguarde = AguardeCFe;
        InutilizaCFe(l, ctx);
        ImageButtonAtualizaClick();
        return;
    }
    if (VerificaClonadaNaoProcessada())
        return;
    if (!AutorizacaoSupervisor(OperacaoCancelamento))
        return;
    TFormInutilizar f(m_conexao, this);
    f.criaNFCe = m_opcoes.criaNFCe;
    f.sNumero = CampoAtual(QStringLiteral("NF_NUMERO"));
    f.sSerie = CampoAtual(QStringLiteral("NF_SERIE"));
    f.aposInutilizar = [this](int idNFVenda) { EstornaVendaInutilizada(m_conexao, idNFVenda, m_opcoes.caixa); };
    executa(f);
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::ImageButtonCancelaClick()
{
    const TLinhaDocumento l = LinhaAtual();
    if (l.ehSAT()) {
        if (const auto recusa = RecusaCancelamentoCFe(l)) {
            shared::MostraMensagem(recusa->texto, recusa->tipo);
            return;
        }
        if (!AutorizacaoSupervisor(OperacaoCancelamento))
            return;
        TContextoAcoes ctx(m_conexao);
        ctx.idPdvTela = m_opcoes.caixa;
        ctx.cancelaCFe = m_opcoes.cancelaCFe;
        ctx.imprimeCancelamentoCFe = [this](int) { ImprimeDocumento(false, false); }; // the row stays current
        ctx.aguarde = AguardeCFe;
        CancelaCFe(l, ctx);
        ImageButtonAtualizaClick();
        return;
    }
    if (VerificaClonadaNaoProcessada())
        return;
    if (!AutorizacaoSupervisor(OperacaoCancelamento))
        return;
    TFormCancelar f(m_conexao, this);
    f.criaNFCe = m_opcoes.criaNFCe;
    f.idNFVenda = l.idNFVenda;
    f.numero = CampoAtual(QStringLiteral("NF_NUMERO"));
    f.chave = l.chave;
    f.cliente = CampoAtual(QStringLiteral("CLIENTE"));
    f.ambiente = sAmbiente;
    f.executaModal = m_opcoes.executaModal;
    f.estornaPagamentos = [this](int idNFVenda) { EstornaPagamentosExternos(m_conexao, idNFVenda, m_opcoes.caixa); };
    executa(f);
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::ConsultarDigest1Click()
{
    const TLinhaDocumento l = LinhaAtual();
    if (!l.ehSAT() && VerificaClonadaNaoProcessada())
        return;
    TContextoAcoes ctx(m_conexao);
    ctx.criaNFCe = m_opcoes.criaNFCe;
    if (ConsultaDigest(l, ctx))
        ImageButtonAtualizaClick();
}

namespace {

QString semEComercial(QString s)
{
    return s.remove(QLatin1Char('&'));
}

} // namespace

void TFormVendasEmitidas::ligaPrimeiroDocumentoDoDia(TContextoAcoes &ctx) const
{
    // In Santa Catarina a send or a clone may be the day's first fiscal document.
    if (m_opcoes.uf.trimmed().toUpper() != QLatin1String("SC"))
        return;
    ctx.primeiroDocumentoDoDia = [&conexao = m_conexao] {
        AtualizaEstoquePrimeiroDocumentoFiscal(
            conexao, {TEmitente::CNPJ, TEmitente::INSC_ESTAD, TEmitente::INSC_MUNIC, TEmitente::NOME},
            QDateTime::currentDateTime());
    };
}

void TFormVendasEmitidas::mnuClonarClick()
{
    if (!qryNFCe.active() || qryNFCe.isEmpty())
        return;
    TDocumentoClonar d;
    d.idNFVenda = CampoAtual(QStringLiteral("ID_NFVENDA")).toInt();
    d.modelo = CampoAtual(QStringLiteral("NF_MODELO"));
    d.status = CampoAtual(QStringLiteral("STATUS"));
    d.numero = CampoAtual(QStringLiteral("NF_NUMERO"));
    TContextoAcoes ctx(m_conexao);
    ctx.idPdvTela = m_opcoes.caixa;
    ligaPrimeiroDocumentoDoDia(ctx);
    if (ClonaDocumentoAtual(d, ctx))
        ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::mnuAlterarClick()
{
    if (!qryNFCe.active() || qryNFCe.isEmpty() || !m_opcoes.abreVenda)
        return;
    TLinhaReabertura l;
    static_cast<TLinhaDocumento &>(l) = LinhaAtual();
    l.numero = CampoAtual(QStringLiteral("NF_NUMERO"));
    l.serie = CampoAtual(QStringLiteral("NF_SERIE"));
    l.idCliente = CampoAtual(QStringLiteral("ID_CLIENTE")).toInt();
    l.idCtaRecNFCe5949 = CampoAtual(QStringLiteral("ID_CTAREC_NFCE5949")).toInt();
    TContextoAcoes ctx(m_conexao);
    ctx.idPdvTela = m_opcoes.caixa;
    ctx.criaNFCe = m_opcoes.criaNFCe;
    TOpcoesReabertura o;
    o.legendaEnviar = mnuEnviar->text();
    o.legendaInutilizar = mnuInutilizar->text();
    o.tipoCFeEstacao = m_opcoes.tipoCFe;
    o.abreVenda = m_opcoes.abreVenda;
    if (ReabreDocumento(l, ctx, o)) {
        close();
        return;
    }
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::mnuClonarTodosPendentesClick()
{
    // The current row's model; an empty list: the station's kind of document.
    QString modelo = qryNFCe.active() && !qryNFCe.isEmpty() ? CampoAtual(QStringLiteral("NF_MODELO")) : QString();
    if (modelo.isEmpty())
        modelo = m_opcoes.tipoCFe == QLatin1String("SAT") ? QStringLiteral("59") : QStringLiteral("65");
    const bool permitido = Filtro.sFiltro == filtro::Pendente || Filtro.sFiltro == filtro::DiaEPendente ||
                           Filtro.sFiltro == filtro::Contingencia;
    const QString recusa = QStringLiteral("Opção disponível apenas ao ") + semEComercial(mnuExibir->text()) +
                           QStringLiteral("\r\"") + semEComercial(mnuFiltroDiaePendentes->text()) +
                           QStringLiteral("\",\r\"") + semEComercial(mnuFiltroPendentes->text()) +
                           QStringLiteral("\" ou\r\"") + semEComercial(mnuFiltroContingencia->text()) +
                           QStringLiteral("\".");
    std::vector<TDocumentoClonar> linhas;
    if (qryNFCe.active()) {
        qryNFCe.fetchAll();
        const auto indice = [this](const char *campo) {
            return qryNFCe.fieldByName(QString::fromLatin1(campo)).index();
        };
        const int venda = indice("ID_NFVENDA"), numero = indice("NF_NUMERO"), modeloI = indice("NF_MODELO"),
                  status = indice("STATUS");
        for (int i = 0; i < qryNFCe.recordCount(); ++i) {
            TDocumentoClonar d;
            d.idNFVenda = qryNFCe.valueAt(i, venda).toInt();
            d.numero = qryNFCe.valueAt(i, numero).toString().trimmed();
            d.modelo = qryNFCe.valueAt(i, modeloI).toString().trimmed();
            d.status = qryNFCe.valueAt(i, status).toString().trimmed();
            linhas.push_back(d);
        }
    }
    TContextoAcoes ctx(m_conexao);
    ctx.idPdvTela = m_opcoes.caixa;
    ctx.aguarde = AguardeCFe;
    if (ClonaTodosPendentes(modelo, linhas, ctx, permitido, recusa) > 0)
        ImageButtonAtualizaClick();
}

std::vector<TDocumentoReenvio> TFormVendasEmitidas::DocumentosDaLista()
{
    std::vector<TDocumentoReenvio> r;
    if (!qryNFCe.active())
        return r;
    qryNFCe.fetchAll();
    const auto indice = [this](const char *campo) {
        return qryNFCe.fieldByName(QString::fromLatin1(campo)).index();
    };
    const int venda = indice("ID_NFVENDA"), numero = indice("NF_NUMERO"), modelo = indice("NF_MODELO"),
              contingencia = indice("CONTINGENCIA"), total = indice("VLR_TOTAL");
    for (int i = 0; i < qryNFCe.recordCount(); ++i) {
        TDocumentoReenvio d;
        d.idNFVenda = qryNFCe.valueAt(i, venda).toInt();
        d.numero = qryNFCe.valueAt(i, numero).toString().trimmed();
        d.modelo = qryNFCe.valueAt(i, modelo).toString().trimmed();
        d.contingencia = qryNFCe.valueAt(i, contingencia).toString().trimmed() == QLatin1String("S");
        const QVariant valor = qryNFCe.valueAt(i, total);
        if (valor.metaType() == QMetaType::fromType<platform::Currency>())
            d.valorTotal = valor.value<platform::Currency>();
        else if (!platform::Currency::tryParse(valor.toString(), &d.valorTotal))
            d.valorTotal = platform::Currency::fromDouble(valor.toDouble());
        d.tefNaoConfirmado = TEFNaoConfirmada(m_conexao, d.idNFVenda);
        d.convertidaDeCupom = shared::NotaConvertidaDeCupom(m_conexao, d.idNFVenda);
        r.push_back(d);
    }
    return r;
}

void TFormVendasEmitidas::EnviaNotasContingencia(bool bPendente)
{
    TContextoAcoes ctx(m_conexao);
    ctx.idPdvTela = m_opcoes.caixa;
    ctx.criaNFCe = m_opcoes.criaNFCe;
    ctx.imprimeNFCeAutorizada = [this](int venda) {
        ImprimeVenda(venda, QStringLiteral("65"), false, false);
    };
    try {
        pos::EnviaNotasContingencia(DocumentosDaLista(), bPendente, sAmbiente, ctx,
                                    [this](const std::vector<TDocumentoReenvio> &lista, bool pendentes) {
                                        TfrmAguardeCont aguarde(m_conexao, this);
                                        aguarde.bPendentes = pendentes;
                                        aguarde.Setcaixa(m_opcoes.caixa);
                                        aguarde.ProduzComposicao = m_opcoes.produzComposicao;
                                        aguarde.lista = lista;
                                        executa(aguarde);
                                    });
    } catch (const std::exception &e) {
        // The voiding of the queued numbers ended the run: the rows after it stay for the next one.
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::EnviaPendentesDeContingencia(platform::db::Connection &conexao,
                                                       const TOpcoesVendasEmitidas &opcoes, QWidget *parent)
{
    TFormVendasEmitidas janela(conexao, opcoes, parent);
    janela.mnuFiltroDiaClick(janela.findChild<QAction *>(QStringLiteral("mnuFiltroContingencia")));
    janela.EnviaNotasContingencia(false);
}

void TFormVendasEmitidas::InstalaEnvioContingenciaDasConfiguracoes()
{
    InstalaEnvioContingenciaPendente([](platform::db::Connection &conexao, int caixa, QWidget *dono) {
        TOpcoesVendasEmitidas opcoes;
        opcoes.uf = TEmitente::UF;
        opcoes.tipoCFe = TCFeDados::sTipoCFe;
        opcoes.caixa = caixa;
        EnviaPendentesDeContingencia(conexao, opcoes, dono);
    });
}

} // namespace tavil::pos

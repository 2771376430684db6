#include "pos/nfce/receipts/nfce_danfe.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "pos/nfce/receipts/consulta_cupom.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/station/station_identity.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/stoneconnect_manager.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

const QString kQuebra2 = QStringLiteral("\n\n");

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

// The sale screen's Daxo terminal prints the PDF; on a refusal `erro` holds the client's reason.
bool imprimeNoDaxo(const TDadosTelaVenda &tela, const QString &pdfBase64, QString &erro)
{
    shared::pos::TDaxo_Manager daxo(tela.Daxo.IP_DAXO, tela.Daxo.Porta_DAXO, tela.Daxo.TimeOutDAXO);
    if (daxo.Enviar_Impressao(shared::pos::TIntegradoras(tela.Daxo.INTEGRADORA), tela.Daxo.SERIAL_POS,
                              tela.SerialSistema, pdfBase64))
        return true;
    erro = daxo.Error_Req();
    return false;
}

} // namespace

TDadosTelaVenda DadosTelaVendaDoCaixa(platform::db::Connection &conexao, int idPdv, int casasQuantidade,
                                      int casasPreco)
{
    TDadosTelaVenda t;
    t.CasasQuantidade = casasQuantidade;
    t.CasasPreco = casasPreco;
    const shared::pos::TListaConfigDaxo terminais = shared::pos::LeConfigDaxo(conexao, idPdv);
    if (!terminais.empty()) {
        t.Daxo = terminais.front();
        t.ModeloPOS = t.Daxo.MODELO_POS;
    }
    t.SerialSistema = SerialDoDiscoC();
    return t;
}

QString TfrmNFCeDanfe::MensagemFalhaPOS(const QString &dispositivo)
{
    return QStringLiteral("A NFC-e não foi impressa no ") + dispositivo +
           QStringLiteral(".\nSerá feita a impressão normal da NFC-e.");
}

// The receipt as the terminal prints it: the 80 mm full page, no left margin, a roll printer.
std::unique_ptr<platform::report::Report> TfrmNFCeDanfe::PreparaImpressaoPOS(int margem, int ajusteDecimosMm)
{
    TImpressao rolo = *m_impressao;
    rolo.MargemEsquerda = margem;
    rolo.MiniImpressora = true;
    auto relatorio = LayoutNFCe();
    m_dados.Aplica(*relatorio);
    rolo.ConfiguraImpressaoGeral(*relatorio);
    for (const auto &p : relatorio->pages)
        p->visible = p->name == QLatin1String("Page1");
    DefineVariaveisCupom(*relatorio);
    if (ajusteDecimosMm > 0)
        AjustaLarguraTextos(*relatorio, QStringLiteral("Page1"), ajusteDecimosMm, TelaVenda.ModeloPOS == 1);
    AjustaBlocosCupom(*relatorio, m_dados);
    relatorio->prepare();
    return relatorio;
}

bool TfrmNFCeDanfe::ImprimeNoTerminalPOS(const QString &idNFe)
{
    const TTerminaisPOS &t = TerminaisPOS();
    if (m_impressao->Stone_ImpressaoPOS) {
        // The terminal's order of the sale's last card payment that has one.
        QString pedido;
        const std::vector<TPagamentoVendaPdv> &pagamentos = Venda().pagamentos;
        for (auto p = pagamentos.crbegin(); p != pagamentos.crend() && pedido.isEmpty(); ++p)
            if (p->cartao)
                pedido = p->cartao->pedidoId.trimmed();
        if (!pedido.isEmpty()) {
            // A folder of this print only, removed whatever happens.
            QTemporaryDir pasta;
            const QString arquivo = pasta.filePath(idNFe + QStringLiteral(".jpg"));
            const auto relatorio = PreparaImpressaoPOS(0);
            QString erro;
            if (!pasta.isValid() || !platform::report::exportJpeg(relatorio->prepared(), arquivo)) {
                informa(MensagemFalhaPOS(QStringLiteral("POS Stone")) + kQuebra2 +
                        QStringLiteral("JPG não pode ser criado na pasta ") +
                        QFileInfo(arquivo).absolutePath() + QStringLiteral("."));
            } else if (t.stone(pedido, arquivo, erro)) {
                return true;
            } else {
                informa(MensagemFalhaPOS(QStringLiteral("POS Stone")) + kQuebra2 +
                        shared::acquirer::TConst_Stone::Msg_RespostaStone() + erro);
            }
        }
    }
    if (m_impressao->DAXO_ImpressaoPOS) {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(idNFe + QStringLiteral(".pdf"));
        // the terminal prints 2 mm narrower than the roll
        const auto relatorio = PreparaImpressaoPOS(m_impressao->MargemEsquerda, 20);
        QByteArray pdf;
        if (pasta.isValid() && platform::report::exportPdf(relatorio->prepared(), arquivo)) {
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly))
                pdf = f.readAll();
        }
        const QString abertura = MensagemFalhaPOS(QStringLiteral("Daxo")) + kQuebra2;
        QString erro;
        if (pdf.isEmpty())
            informa(abertura + QStringLiteral("PDF não pode ser criado na pasta ") +
                    QFileInfo(arquivo).absolutePath() + QStringLiteral("."));
        else if (t.daxo ? t.daxo(QString::fromLatin1(pdf.toBase64()), erro)
                        : imprimeNoDaxo(TelaVenda, QString::fromLatin1(pdf.toBase64()), erro))
            return true;
        else
            informa(abertura + erro);
    }
    return false;
}

const TTerminaisPOS &TfrmNFCeDanfe::TerminaisPOS()
{
    static TTerminaisPOS padrao;
    const TTerminaisPOS &instalados = TerminaisInstalados();
    padrao.daxo = instalados.daxo;
    padrao.stone =
        instalados.stone
            ? instalados.stone
            : [](const QString &pedidoId, const QString &arquivoJpg, QString &erro) {
                  shared::acquirer::TStoneConnect_Manager stone;
                  // the key as the sale screen holds it (the stored form deciphered), never the stored text
                  stone.Stone2_0_ChavePrivada(shared::acquirer::ChavePrivadaStoneDoCaixa());
                  if (stone.Stone2_0_ImprimirNota(pedidoId, shared::acquirer::ts2di_NFe, arquivoJpg))
                      return true;
                  erro = stone.MsgUltimoRetorno();
                  return false;
              };
    return padrao;
}

} // namespace tavil::pos

// The closing hub's instalments: the instalment dialog over an amount, its rows copied into the recording
// form, and the PIX QR code of a PIX instalment of an integrated bank account.
#include "pos/sale/ui/closing/closing_hub_form.h"

#include <QPushButton>
#include <QCheckBox>
#include <QTimer>

#include "pos/payments/pix/ui/qrcode_pix.h"
#include "pos/sale/closing/instalment_pix.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/instalment_dialog.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/pix_instalacao.h"
#include "shared/routines/finance/ui/chave_pix_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos::fechamento {

namespace {

// btnOk stays disabled while the routine runs, and comes back on whatever way it ends.
struct BotaoDesabilitado
{
    // The pointer is borrowed, so the button must outlive this object.
    explicit BotaoDesabilitado(QPushButton *b) : botao(b) { botao->setEnabled(false); }
    ~BotaoDesabilitado() { botao->setEnabled(true); }
    QPushButton *botao;
};

} // namespace

// False means the dialog was refused or the QR code was not confirmed, and
// CarregaDocumentosImportados then drops the payment row. The caller passes the list to fill by
// reference, so the same routine serves both transfer and PIX instalments.
bool TFormFechamentoPagamento::LancaParcelamento(const QString &descricao, TParcelasAbertas &parcelas,
                                                 Currency valor, bool lancaAuto, const QString &parcelamento,
                                                 bool limpa, int idControle, bool geraQRCode)
{
    // While this object lives FinalizaF3 returns at once, because it tests whether btnOk is
    // enabled.
    const BotaoDesabilitado desabilitado(btnOk);
    platform::db::Connection &conexao = m_gravacao.Connection();
    TFormFechamentoParcelamento d(conexao, this);
    d.cValorParcelar = valor;
    d.bTemDinheiro = m_gravacao.TemFormaPagamento(1);
    d.FormaPgtoSis = descricao;
    d.bLancarAuto = lancaAuto;
    d.Parcelamento = parcelamento;
    d.idParcelaPrazo = m_gravacao.Aberta.cabecalho.idParcelaPrazo;
    d.bConsignado = m_ctx.bConsignado;
    d.idCliente = m_gravacao.Aberta.cliente.idCliente;
    d.nomeCliente = m_gravacao.Aberta.cliente.nome;
    d.multiEmpresa = shared::LeParametro(conexao, QStringLiteral("MULTI_EMPRESA_LIMITE")).trimmed() ==
                     QStringLiteral("S");
    // Emptied before the dialog opens, so after a cancelled dialog the list is empty and does not
    // hold its earlier rows.
    if (limpa)
        parcelas.clear();
    // A QTimer fires only while an event loop runs, so one started here acts once the dialog is
    // being shown.
    if (descricao == QStringLiteral("Crédito Loja"))
        d.TimerFechar->start();
    if (executaModal(d) != QDialog::Accepted)
        return false;
    for (const TLinhaParcela &l : d.tabela().linhas) {
        if (l.numero == 0)
            continue; // the down payment, paid in cash
        // Every row of the plan gets the same ID_Parcela, ID_Portador, ID_Conta_Banco and
        // idControle. Dialog rows numbered 0, 1 and 2 append two instalments, 1 and 2.
        TGravacaoVenda::Add_Parcela(parcelas, QString::number(l.numero), l.vencimento, l.valor, d.ID_Parcela,
                                    d.ID_Portador, d.ID_Conta_Banco, idControle);
    }
    // Only raised here and not lowered, so a later plan without the note does not withdraw an
    // earlier plan's request.
    if (d.cbPromissoria->isChecked())
        bPromissoria = true;
    // Only PIX instalments carry a QR code (a transfer's would land in the PIX rows).
    if (!geraQRCode || &parcelas != &m_gravacao.Aberta.parcelas.pix || parcelas.empty())
        return true;
    const TPlanoPix plano = PlanoPixIntegrado(conexao, d.ID_Parcela);
    if (!plano.integrado)
        return true;
    // The instalments already appended are kept and the result is true; only the QR code is left
    // out.
    if (plano.nParcelas > 1) {
        shared::MostraMensagem(QStringLiteral("Para gerar o QRCode PIX com mais parcelamentos ir no TavilStore / "
                                              "Contas a Receber / e gerar o Carnê com todas as parcelas."),
                               platform::MessageKind::Information);
        return true;
    }
    // The charge is asked for the last instalment taken.
    const TParcelaAberta ultima = parcelas.back();
    const int numeroVenda = NumeroDaVendaNFCe(conexao, m_gravacao.Aberta.cabecalho.idNFVenda);
    const QString referencia = ReferenciaPixParcela(numeroVenda, ultima.numero);
    // GeraQRCodePix writes the charge's data into the last row of the PIX list, which is this
    // instalment. The copy held in ultima does not receive it.
    const bool confirmado = GeraQRCodePix(ultima.idConta, m_gravacao.Aberta.cliente.nome, ultima.vencimento,
                                          ultima.valor, m_gravacao.Aberta.cliente.cpfCnpj, referencia);
    // Plans of several instalments have already returned, so taking off the last row undoes this
    // plan's instalment together with any charge data written on it. Rows before it stay.
    if (!confirmado)
        parcelas.pop_back();
    return confirmado;
}

// The work goes from key to charge to dialog, and a stage that fails returns false. The instalment
// must already be the last row of the PIX list, because the charge's data is written there.
bool TFormFechamentoPagamento::GeraQRCodePix(int idConta, const QString &nome, const QDate &vencimento,
                                             Currency valor, const QString &cpfCnpj, const QString &referencia)
{
    platform::db::Connection &conexao = m_gravacao.Connection();
    const std::vector<TChavePix> chaves = ChavesPixDaConta(conexao, idConta);
    TChavePix chave;
    if (chaves.empty()) {
        shared::MostraMensagem(QStringLiteral("Configurações referente a QRCode PIX não encontrada.\rConfigure no "
                                              "cadastro da conta bancária para que o mesmo seja gerado."),
                               platform::MessageKind::Information);
        return false;
    }
    // A single key is taken without asking. With two or more the user picks one, and refusing the
    // choice returns before a charge is requested.
    if (chaves.size() == 1) {
        chave = chaves.front();
    } else {
        shared::TFApresentaChavePIX escolha(this);
        escolha.id_conta = idConta;
        if (executaModal(escolha) != QDialog::Accepted)
            return false;
        chave.idBankAccount = escolha.id_accountbank;
        chave.chave = escolha.chavePix;
        chave.idBancoPix = escolha.idBancoPix;
        chave.descBanco = escolha.descBanco;
    }
    const shared::ConfiguracaoPix configuracao =
        m_ganchos.configuracaoPix ? m_ganchos.configuracaoPix() : shared::ConfiguracaoPixInstalacao(conexao);
    const TCobrancaPix cobranca = PedeCobrancaPix(configuracao, chave.idBankAccount, nome, valor, cpfCnpj, referencia);
    // Nothing has been written to the instalment yet, so a failed request leaves it unchanged.
    if (!cobranca.gerada) {
        shared::MostraMensagem(cobranca.mensagem, platform::MessageKind::Information);
        return false;
    }
    // Written before the dialog is shown, so an accepted dialog leaves the instalment complete.
    // toInt turns a non-numeric account id into 0.
    TParcelasAbertas &pix = m_gravacao.Aberta.parcelas.pix;
    if (!pix.empty()) {
        TParcelaAberta &parcela = pix.back();
        parcela.txid = cobranca.txId;
        parcela.idBankAccount = chave.idBankAccount.toInt();
        parcela.qrCode = cobranca.payload;
    }
    pix::TFapresentaQRCodePix qr(nullptr, &conexao);
    qr.descBanco = chave.descBanco;
    qr.DataVencimento = vencimento;
    qr.setValor(valor);
    qr.chave = chave.chave;
    qr.txId = cobranca.txId;
    qr.idbankAcount = chave.idBankAccount.toInt();
    qr.Cliente = nome;
    qr.qrcodeTxt = cobranca.payload;
    // The printer belongs to the station, so its name comes from the station's settings file and
    // not from the database.
    qr.NomeImpressora = shared::LeParametroIni(m_ctx.arquivoIni, QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"),
                                               platform::ftString, QString())
                            .toString();
    qr.idbank = chave.idBancoPix;
    return executaModal(qr) == QDialog::Accepted;
}

} // namespace tavil::pos::fechamento

// The closing hub's imported documents: the payments a marketplace order already carries, its
// intermediary, and the charges of the pre-sales, sales orders and service orders brought into the total
// when the hub opens.
#include "pos/sale/ui/closing/closing_hub_form.h"

#include <QLabel>

#include "platform/core/format.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/card_registrations.h"
#include "shared/routines/registrations/intermediaries.h"

namespace tavil::pos::fechamento {

namespace {

// The sign is dropped, so -12.5 and 12.5 give the same text. The callers here pass only amounts
// already checked to be above zero.
QString dinheiro(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v < Currency() ? -v : v);
}

// The marketplace's company, its card administrator and intermediary.
const QString kCnpjIFood = QStringLiteral("14.380.200/0001-21");

// toInt gives 0 for blank or non-numeric text, so such a parameter falls on the "< 1" side of the
// tests in AplicaEncargosImportados and the charge goes into the total.
int parametroInteiro(platform::db::Connection &conexao, const char *chave)
{
    return shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed().toInt();
}

} // namespace

// Must run before AplicaEncargosImportados, which uses the m_encargos read here and takes
// m_pagoImportado off the remainder. Each marketplace payment becomes a row first and asks for its
// instalments afterwards, so a refused dialog has a row to take back.
void TFormFechamentoPagamento::CarregaDocumentosImportados()
{
    platform::db::Connection &conexao = m_gravacao.Connection();
    m_encargos = LeEncargosImportados(conexao, m_gravacao, m_gravacao.Aberta.cabecalho.subtotal,
                                      TParametrosEncargos::Le(conexao));
    m_pagoImportado = Currency();
    std::vector<TPagamentoAberto> &p = m_pag->Pagamentos();
    for (const TPagamentoIFood &pg : m_encargos.pagamentosIFood) {
        const TFormaPagamento *forma = m_pag->FormaPorId(pg.idFmaNfce);
        // A skipped payment adds nothing to m_pagoImportado, so its amount stays in the remainder
        // still to be collected.
        if (!forma) {
            shared::MostraMensagem(QStringLiteral("A forma de pagamento ") + pg.descricao +
                                       QStringLiteral(" informada no iFood não foi encontrada ou está inativa."),
                                   platform::MessageKind::Information);
            continue;
        }
        const bool cartao = forma->id == 3 || forma->id == 4;
        TPagamentoAberto linha;
        // The sequence the row took counted itself among the rows.
        linha.sequencia = Currency(int(p.size()) + 1);
        linha.idForma = forma->id;
        linha.codigoFiscal = forma->idNfce;
        linha.meio = forma->idNfce;
        // Form 1 is cash (LancaParcelamento tests it for bTemDinheiro). With valor 45 and
        // valorPago 50 the row carries 50, while m_pagoImportado below grows by 45, the part that
        // settles the order.
        linha.valor = forma->id == 1 && pg.valorPago > Currency() ? pg.valorPago : pg.valor;
        linha.descricao = cartao ? pg.descricao : forma->descricao;
        TCartaoPagamentoVendaPdv &dados = linha.Cartao();
        dados.administradora = pg.bandeira;
        dados.bandeira = pg.bandeira;
        dados.formaEnvio = 1;
        linha.idControle = ++m_pag->idControle;
        if (cartao && pg.pedidoPago) {
            shared::RetornaIdAdministradora(QStringLiteral("iFood"), kCnpjIFood);
            dados.administradora = QStringLiteral("iFood");
        }
        const int nova = InserePagamento(p, linha);
        m_pag->DefineAtual(nova);
        m_pag->AvisaAlteracao();
        if (cartao)
            m_pag->sTipoTransacaoCartao = QStringLiteral("POS");
        // Only fiscal codes 17 and 18 open the instalment dialog; a row with another code stays as
        // inserted.
        bool mantido = true;
        if (forma->idNfce == QStringLiteral("18"))
            mantido = LancaParcelamento(QStringLiteral("Transf. bancária, Carteira Digital"),
                                        m_gravacao.Aberta.parcelas.transferenciaCarteira, pg.valor, true,
                                        QString(), true, 0, true);
        else if (forma->idNfce == QStringLiteral("17"))
            mantido =
                LancaParcelamento(QStringLiteral("Pagamento Instantâneo (PIX)"),
                                  m_gravacao.Aberta.parcelas.pix, pg.valor, true, QString(), true, 0, true);
        // The dialog was refused or its QR code was not confirmed. The row goes, and the continue
        // keeps its amount out of m_pagoImportado, so it is still to be paid.
        if (!mantido) {
            p.erase(p.begin() + nova);
            m_pag->AvisaAlteracao();
            continue;
        }
        m_pagoImportado += pg.valor;
    }
    MarcaIntermediadorIFood();
}

void TFormFechamentoPagamento::MarcaIntermediadorIFood()
{
    if (m_ctx.tipoDocumento != QStringLiteral("NFCE") || !m_encargos.ifood)
        return;
    platform::db::Connection &conexao = m_gravacao.Connection();
    const QString loja = shared::LeParametro(conexao, QStringLiteral("BRASK_IDLOJA_IFOOD")).trimmed();
    if (loja.isEmpty())
        return;
    Fiid_Intermed_iFood = shared::RetornarInd_Intermed(conexao, QStringLiteral("iFood"), kCnpjIFood, loja);
    // A result of zero or less leaves the header untouched, so the indicator and the id are set
    // together or not at all.
    if (Fiid_Intermed_iFood <= 0)
        return;
    TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    nota.indicadorIntermediador = QStringLiteral("1");
    nota.idIntermediador = Fiid_Intermed_iFood;
}

void TFormFechamentoPagamento::TrazPlanoDoDocumento(const TDocumentoImportadoVenda &documento,
                                                    const QString &tipo)
{
    const Currency valor = documento.total;
    // The caller has already put advances, charges and discount into m_pag->Total(). With a total
    // of 100, a document of 120 brings no plan and one of exactly 100 may.
    if (valor <= Currency() || valor > m_pag->Total())
        return;
    std::vector<TFormaAtivaNFCe> formas;
    for (const TFormaPagamento &f : m_pag->qryPag)
        formas.push_back({f.id, f.descricao, f.idNfce});
    if (!m_gravacao.TrazerParcelamento(formas, tipo, documento.id, valor))
        return;
    m_pagoImportado += valor;
    // Set before the list is rebuilt, since CarregaFormasPagamento asks m_pag which forms to show.
    m_pag->bCarregou_Forma_Pagto_Importacao = true;
    CarregaFormasPagamento();
}

void TFormFechamentoPagamento::AplicaEncargosImportados()
{
    platform::db::Connection &conexao = m_gravacao.Connection();
    TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    // Each call puts the remainder back to the whole total, so payments can be deducted only after
    // the last charge. From 100, a fee of 10, freight of 5 and a discount of 15 give 110, 115 and
    // then 100.
    const auto soma = [this](Currency v) {
        m_pag->DefineTotal(m_pag->Total() + v);
        m_pag->DefineRestante(m_pag->Total());
    };
    // The advances already paid are off what the customer pays now; the header keeps the document's total.
    if (FValorAdiantado > Currency()) {
        soma(-FValorAdiantado);
        // Kept for TotalAPagar and TotalDoDocumento. With a document of 100 and advances of 30 the
        // hub's total is 70, and 70 converts back to 100.
        m_adiantamentoNoTotal = FValorAdiantado;
    }
    if (m_encargos.taxa > Currency()) {
        if (parametroInteiro(conexao, "BRASK_TAXA_SERVICO_PROD") < 1) {
            // Assigned here and added to by the couvert below, so the order matters: a fee of 10
            // and then a couvert of 8 leave despesas at 18.
            nota.despesas = m_encargos.taxa;
            soma(m_encargos.taxa);
        } else {
            // With the parameter at 1 or more the fee is only displayed; neither the header nor
            // the total changes.
            lblGorjetaTitulo->show();
            LblGorjetaValor->show();
            LblGorjetaValor->setText(dinheiro(m_encargos.taxa));
        }
    }
    if (m_encargos.couvert > Currency()) {
        if (parametroInteiro(conexao, "BRASK_TAXA_COUVERT_PROD") < 1) {
            nota.despesas += m_encargos.couvert;
            soma(m_encargos.couvert);
        } else {
            lblCouvertTitulo->show();
            lblCouvertValor->show();
            lblCouvertValor->setText(dinheiro(m_encargos.couvert));
        }
    }
    // The header carries freight and additions together, as the total does.
    const Currency frete = (m_encargos.frete > Currency() ? m_encargos.frete : Currency()) +
                           (m_encargos.adicionais > Currency() ? m_encargos.adicionais : Currency());
    if (frete > Currency()) {
        nota.frete = frete;
        soma(frete);
    }
    if (m_encargos.desconto > Currency()) {
        nota.desconto = m_encargos.desconto;
        soma(-m_encargos.desconto);
    }
    // The payment plan agreed in the one sales order or service order the sale imports alone.
    const TDocumentosImportadosVenda &importados = m_gravacao.Aberta.importados;
    const std::size_t pedidos = importados.pedidos.size(), oss = importados.ordensServico.size();
    if (importados.preVendas.empty() && pedidos + oss == 1)
        TrazPlanoDoDocumento(pedidos == 1 ? importados.pedidos.front() : importados.ordensServico.front(),
                             pedidos == 1 ? QStringLiteral("DAV") : QStringLiteral("DAV-OS"));
    // Imported payments come off last and the result stops at zero: 100 less 45 leaves 55, while
    // 60 less 75 leaves 0 instead of a negative remainder.
    const Currency resto = m_pag->Restante() - m_pagoImportado;
    m_pag->DefineRestante(resto < Currency() ? Currency() : resto);
}

} // namespace tavil::pos::fechamento

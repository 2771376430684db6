/*
 * Keeps the payment lines of a sale being closed, together with the amount still to pay. The lines
 * live in the open sale of m_gravacao, while cdsTotal holds one row with the total and the
 * remaining amount. AbrePagamentos loads the payment forms into qryPag, from which the list shown
 * is built and the typed entry is resolved. AdicionaPagamento takes the current Restante as the
 * value of the new line, and RemovePagamento undoes a line with its instalments and cheques. Both
 * report a change through pagamentosAlterados and return where the focus should go.
 */
#include "pos/sale/closing/closing_payments.h"

#include <algorithm>

#include "platform/db/query.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::MessageKind;

namespace {

const QString kTotal = QStringLiteral("TOTAL");
const QString kRestante = QStringLiteral("RESTANTE");

Currency round2(Currency v)
{
    return v.rounded(2);
}

// Payment forms are recognised by their description throughout, so texts are lowered first and the
// literals they are compared with must be in lower case.
QString minusculo(const QString &texto)
{
    return texto.toLower();
}

bool contemAlgum(const QString &texto, std::initializer_list<const char16_t *> partes)
{
    for (const char16_t *p : partes)
        if (texto.contains(QString::fromUtf16(p)))
            return true;
    return false;
}

} // namespace

// Joins the card data read from the payment with its TEF fields in the shape the TEF routines
// expect. TemTransacaoTEF and RemovePagamento use it to ask whether a line is a TEF transaction.
shared::tef::TPagamentoTEF PagamentoTEF(const TPagamentoAberto &p)
{
    const TCartaoPagamentoVendaPdv cartao = p.CartaoLido();
    shared::tef::TPagamentoTEF t;
    t.idForma = p.idForma;
    t.descricao = p.descricao;
    t.formaEnvio = cartao.formaEnvio;
    t.tipoTef = p.tef.tipoTef;
    t.portador = p.tef.portador;
    t.numeroTransacao = cartao.numeroAutorizacao;
    t.finalizacao = p.tef.finalizacao;
    t.valorTotal = p.tef.valorTotal;
    t.codigoAutorizacao = p.tefAutorizacao;
    t.data = p.tef.data;
    t.hora = p.tef.hora;
    t.ultimoCartao = p.tef.ultimoCartao;
    t.primeiraVia = p.tef.primeiraVia;
    t.segundaVia = p.tef.segundaVia;
    return t;
}

shared::tef::TPagamentosTEF PagamentosTEF(const std::vector<TPagamentoAberto> &pagamentos)
{
    shared::tef::TPagamentosTEF lista;
    for (const TPagamentoAberto &p : pagamentos)
        lista.push_back(PagamentoTEF(p));
    return lista;
}

bool EhFormaCartao(const QString &descricao)
{
    const QString d = minusculo(descricao);
    // "Crédito Loja" contains "crédito" but is store credit, so it must be excluded explicitly.
    // Spellings with and without accents are both accepted.
    return contemAlgum(d, {u"cartão", u"cartao", u"crédito", u"credito", u"débito", u"debito"}) &&
           !d.contains(QStringLiteral("crédito loja"));
}

// The single row is created and posted here because the setters edit it and the getters read it
// without checking that it exists.
TPagamentosFechamento::TPagamentosFechamento(TGravacaoVenda &gravacao) : m_gravacao(gravacao)
{
    cdsTotal.addField(kTotal, platform::ftCurrency);
    cdsTotal.addField(kRestante, platform::ftCurrency);
    cdsTotal.createDataSet();
    cdsTotal.append();
    cdsTotal.fieldByName(kTotal).setAsCurrency(Currency());
    cdsTotal.fieldByName(kRestante).setAsCurrency(Currency());
    cdsTotal.post();
}

// Gives the sale's own list and not a copy: a change made through it is a change to the open sale.
std::vector<TPagamentoAberto> &TPagamentosFechamento::Pagamentos() const
{
    return m_gravacao.Aberta.pagamentos;
}

int TPagamentosFechamento::Atual() const
{
    const int n = int(Pagamentos().size());
    if (n == 0)
        return -1;
    // m_atual may be out of date after lines come and go, so it is brought into range on reading.
    // With three lines, 7 gives 2 and -1 gives 0; only an empty list gives -1.
    return std::clamp(m_atual, 0, n - 1);
}

void TPagamentosFechamento::DefineAtual(int linha)
{
    m_atual = linha;
}

// The pointer goes into the vector, so it must not be kept across an insertion or a removal.
TPagamentoAberto *TPagamentosFechamento::PagamentoAtual() const
{
    const int i = Atual();
    return i < 0 ? nullptr : &Pagamentos()[size_t(i)];
}

void TPagamentosFechamento::AvisaAlteracao() const
{
    if (pagamentosAlterados)
        pagamentosAlterados();
}

Currency TPagamentosFechamento::Total() const
{
    return cdsTotal.fieldByName(kTotal).asCurrency();
}

Currency TPagamentosFechamento::Restante() const
{
    return cdsTotal.fieldByName(kRestante).asCurrency();
}

void TPagamentosFechamento::DefineTotal(Currency valor)
{
    cdsTotal.edit();
    cdsTotal.fieldByName(kTotal).setAsCurrency(valor);
    cdsTotal.post();
}

void TPagamentosFechamento::DefineRestante(Currency valor)
{
    cdsTotal.edit();
    cdsTotal.fieldByName(kRestante).setAsCurrency(valor);
    cdsTotal.post();
}

void TPagamentosFechamento::AbrePagamentos(platform::db::Connection &conexao, bool estacaoSat,
                                           Currency creditoCliente)
{
    QString sql = QStringLiteral(
        "select NFCE.ID_FMANFCE, NFCE.DESCRICAO, NFCE.ID_NFCE, COM.TECLA, COM.COMANDO "
        "from TB_FORMA_PAGTO_NFCE NFCE left join TB_COMANDOS COM on COM.ID = NFCE.ID_COMANDOS "
        "where NFCE.STATUS = 'A' and NFCE.DESCRICAO <> 'Condicional'");
    // Store credit is offered when the customer has a positive credit or the station is a SAT one;
    // otherwise the form is left out of the list.
    if (!estacaoSat && creditoCliente <= Currency())
        sql += QStringLiteral(" and NFCE.DESCRICAO <> 'Crédito Loja'");
    sql += QStringLiteral(" order by NFCE.SEQUENCIA, NFCE.ID_FMANFCE");
    platform::db::Query q(conexao, sql);
    q.open();
    // Refilling the list invalidates the pointers handed out by FormaPorDescricao and FormaPorId.
    qryPag.clear();
    for (; !q.eof(); q.next()) {
        TFormaPagamento f;
        f.id = int(q.field(QStringLiteral("ID_FMANFCE")).asInteger());
        f.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        f.idNfce = q.field(QStringLiteral("ID_NFCE")).asString().trimmed();
        // The command comes from a left join, so a form without one has an empty key and command.
        f.tecla = q.field(QStringLiteral("TECLA")).asString().trimmed();
        f.comando = q.field(QStringLiteral("COMANDO")).asString().trimmed();
        qryPag.push_back(f);
    }
}

// Compares the whole description, ignoring case. An entry such as "Cartão", which stands for
// several forms, may therefore give nullptr, and callers must allow for it.
const TFormaPagamento *TPagamentosFechamento::FormaPorDescricao(const QString &descricao) const
{
    for (const TFormaPagamento &f : qryPag)
        if (f.descricao.compare(descricao, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const TFormaPagamento *TPagamentosFechamento::FormaPorId(int id) const
{
    for (const TFormaPagamento &f : qryPag)
        if (f.id == id)
            return &f;
    return nullptr;
}

Currency TPagamentosFechamento::TotalPagamentos() const
{
    Currency soma;
    for (const TPagamentoAberto &p : Pagamentos())
        soma += p.valor;
    return soma;
}

Currency TPagamentosFechamento::ValorEmDinheiro() const
{
    // Form 1 is cash; a negative index means the sale has no such line, which counts as zero.
    const int i = PagamentoDaForma(Pagamentos(), 1);
    return i < 0 ? Currency() : Pagamentos()[size_t(i)].valor;
}

// Keeps a negative difference, unlike AtualizaRestante: with a total of 50 and payments of 60 this
// gives -10 and the other gives 0. The row is written only when the value changes.
void TPagamentosFechamento::RecalculaRestante()
{
    const Currency r = round2(Total() - TotalPagamentos());
    if (Restante() != r)
        DefineRestante(r);
}

void TPagamentosFechamento::AtualizaRestante()
{
    const Currency r = Total() - TotalPagamentos();
    DefineRestante(r < Currency() ? Currency() : r);
}

void TPagamentosFechamento::LimpaPagamentos()
{
    Pagamentos().clear();
    // With -1 here, the next line added is still current, because Atual raises it to 0.
    m_atual = -1;
    AvisaAlteracao();
}

bool TPagamentosFechamento::TemTransacaoTEF() const
{
    // In the other card modes the answer is false even when card lines exist.
    if (sTipoTransacaoCartao != QLatin1String("TEF"))
        return false;
    for (const TPagamentoAberto &p : Pagamentos())
        if (p.idForma == 3 || p.idForma == 4 || shared::tef::TProcessoTEF::EhTEF(PagamentoTEF(p)))
            return true;
    return false;
}

// formas and comandos run in parallel, so an entry that is skipped must be left out of both. Most
// forms disappear once the sale has them, but Pix and the card entry stay and can be chosen again.
TListaFormas TPagamentosFechamento::CarregaFormasPagamento() const
{
    TListaFormas lista;
    if (bSomenteCartao) {
        lista.formas << QStringLiteral("Cartão");
        lista.comandos << QString();
        lista.somenteCartao = true;
        return lista;
    }
    bool cartao = false;
    for (const TFormaPagamento &f : qryPag) {
        const QString d = minusculo(f.descricao);
        QString entrada;
        if (d.contains(QStringLiteral("crédito loja"))) {
            entrada = m_gravacao.TemFormaPagamentoDescricao(f.descricao) ? QString() : f.descricao;
        } else if (d.contains(QStringLiteral("pix")) && !d.contains(QStringLiteral("conexão itaú (pix)"))) {
            // Pix may be used for several lines, so it is offered without looking at the sale. The
            // Itaú connection is excluded from this case and is offered only while the sale
            // doesn't have it.
            entrada = f.descricao;
        } else if (EhFormaCartao(f.descricao)) {
            // All card forms become one "Cartão" entry, which takes the place and the shortcut key
            // of the first card form in qryPag.
            if (cartao)
                continue;
            cartao = true;
            entrada = QStringLiteral("Cartão");
        } else if (!m_gravacao.TemFormaPagamentoDescricao(f.descricao)) {
            entrada = f.descricao;
        }
        if (entrada.isEmpty())
            continue;
        lista.formas << entrada;
        lista.comandos << f.tecla;
        if (!f.tecla.isEmpty())
            lista.mostraAtalhos = true;
    }
    return lista;
}

bool TPagamentosFechamento::TemChequePre() const
{
    return !m_gravacao.Aberta.cheques.empty();
}

// Only the last cheque can be pending; one already confirmed belongs to a payment line and stays.
void TPagamentosFechamento::descartaChequePendente()
{
    std::vector<TChequeAberto> &cheques = m_gravacao.Aberta.cheques;
    if (!cheques.empty() && !cheques.back().confirmado)
        cheques.pop_back();
}

// A new "Cartão" line is stored with form 0, so it counts towards the limit together with forms 3
// and 4.
int TPagamentosFechamento::contaCartoes() const
{
    int n = 0;
    for (const TPagamentoAberto &p : Pagamentos())
        if (p.idForma == 0 || p.idForma == 3 || p.idForma == 4)
            ++n;
    return n;
}

// On entry Restante is the amount offered for this payment, which may be more than what is really
// left. The checks go from the cheapest refusals to the amount and the card limit, and the line is
// created only after all of them.
TResultadoPagamento TPagamentosFechamento::AdicionaPagamento(const QString &entrada)
{
    TResultadoPagamento r;
    const QString sel = minusculo(entrada);
    if (bBloqueiaImportacao && bCarregou_Forma_Pagto_Importacao) {
        shared::MostraMensagem(QStringLiteral("Não é permitido alterar forma de pagamento em importação de doc."),
                               MessageKind::Warning);
        return r;
    }
    // The hooks are optional: one that isn't set is skipped, and one that returns false ends the
    // operation without a message from here.
    if (validaTrocoSimples && !validaTrocoSimples())
        return r;
    const TClienteAberto &cli = m_gravacao.Aberta.cliente;
    const TFormaPagamento *forma = FormaPorDescricao(entrada);
    // A customer marked as a risk can't pay on term, which is form 5.
    if (cli.idCliente > 0 && cli.deRisco() && forma && forma->id == 5) {
        shared::MostraMensagem(QStringLiteral("Forma de Pagamento Prazo não permitida para esse Cliente."),
                               MessageKind::Information);
        r.foco = TFoco::Grade;
        return r;
    }
    // Both sums are taken before the list changes, and the calculation at the end relies on pago
    // not including the new line.
    const Currency pago = TotalPagamentos();
    const Currency dinheiro = ValorEmDinheiro();
    const bool cashback = sel.contains(QStringLiteral("cashback"));
    // With nothing left to pay the focus just moves on, except for cashback, which still goes
    // through its own validation.
    if (Restante() <= Currency() && !cashback) {
        r.foco = TFoco::Grade;
        return r;
    }
    if (sel == QStringLiteral("shipay") && Restante() < Currency(1)) {
        shared::MostraMensagem(
            QStringLiteral("O valor para pagamento com carteira digital não pode ser menor que R$ 1,00."),
            MessageKind::Information);
        return r;
    }
    if (validaCreditoLoja && !validaCreditoLoja())
        return r;
    if (cashback) {
        const bool semCliente = cli.idCliente < 1;
        // The hook gets a chance to have a customer registered, and a true answer lets the payment
        // go on. The message here appears only when there is no hook.
        if (semCliente && !(exigeClienteCadastrado && exigeClienteCadastrado(QStringLiteral("usar o Cashback")))) {
            if (!exigeClienteCadastrado)
                shared::MostraMensagem(
                    QStringLiteral("Para usar o Cashback é necessário informar um cliente cadastrado no sistema."),
                    MessageKind::Warning);
            // Puts back the real difference in place of the amount that was offered.
            RecalculaRestante();
            r.foco = TFoco::Lista;
            return r;
        }
        if (!validaPagamentoCashback) {
            shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"), MessageKind::Information);
            return r;
        }
        if (!validaPagamentoCashback())
            return r;
    }
    bool adiciona = true;
    // Change can only come out of cash. With a total of 100 and 30 in cash, a card for 90 leaves
    // 20 of change, and 30 > 20 accepts it. A card for 100 would leave 30, and 30 > 30 is false,
    // so it is refused and Restante goes back to 70.
    if (sel != QStringLiteral("dinheiro") && Restante() + pago > Total() &&
        !(dinheiro > Restante() + pago - Total())) {
        shared::MostraMensagem(QStringLiteral("A diferença do pagamento deve ser menor que o valor informado em "
                                              "dinheiro para poder gerar troco."),
                               MessageKind::Warning);
        DefineRestante(round2(Total() - pago));
        r.foco = TFoco::Valor;
        adiciona = false;
    } else if (sel == QStringLiteral("cartão") && contaCartoes() >= kLimiteCartoes) {
        shared::MostraMensagem(QStringLiteral("Já existem ") + QString::number(kLimiteCartoes) +
                                   QStringLiteral(" cartões (limite) lançados para este pagamento. ") +
                                   QStringLiteral("Selecione outra forma de pagamento para o valor restante."),
                               MessageKind::Warning);
        r.foco = TFoco::Lista;
        adiciona = false;
    }
    // A cheque read for a payment that isn't added must leave the sale with it. bAbortar stops
    // here without a message.
    if (!adiciona || bAbortar) {
        descartaChequePendente();
        return r;
    }
    std::vector<TPagamentoAberto> &p = Pagamentos();
    std::vector<TChequeAberto> &cheques = m_gravacao.Aberta.cheques;
    // The cheque just read is the last one; it joins the term payment once its line is taken.
    const bool chequePendente = TemChequePre() && !cheques.back().confirmado;
    // Form 5 is the term payment, the line that gathers the cheques; negative when the sale has
    // none yet.
    const int prazo = PagamentoDaForma(p, 5);
    // From the second cheque on, the value is added to the existing term line: 100 plus a cheque
    // of 50 becomes 150 on the same line. The first cheque gets a line of its own in the other
    // branch.
    if (chequePendente && sel == QStringLiteral("cheque") && cheques.size() > 1 && prazo >= 0) {
        p[size_t(prazo)].valor += cheques.back().cheque.valor;
        m_atual = prazo;
    } else {
        TPagamentoAberto linha;
        linha.sequencia = Currency(int(p.size()));
        const QString idNfce = forma ? forma->idNfce : QString();
        // Which card it is isn't known yet, so the line gets form 0 and no fiscal code.
        if (sel == QStringLiteral("cartão")) {
            linha.idForma = 0;
            linha.descricao = QStringLiteral("Cartão");
        } else {
            linha.meio = idNfce;
            linha.codigoFiscal = idNfce;
            linha.idForma = forma ? forma->id : 0;
            linha.descricao = forma ? forma->descricao : entrada;
        }
        linha.valor = Restante();
        // Raised before use, so each new line has a number different from the one before. A cheque
        // added to an existing line uses none.
        ++idControle;
        linha.idControle = idControle;
        // The current line is the index InserePagamento returns, not assumed to be the end of the
        // list.
        m_atual = InserePagamento(p, linha);
    }
    // The callback runs while Restante still holds the amount offered; the new remainder is
    // written just after it.
    AvisaAlteracao();
    // Restante is the value just paid and pago the earlier lines. With a total of 100 and 30 paid,
    // an offer of 50 leaves 20, while an offer of 90 gives -20, stored as 0 because the excess is
    // change.
    const Currency resto = round2(Total() - (Restante() + pago));
    DefineRestante(resto < Currency() ? Currency() : resto);
    if (chequePendente)
        cheques.back().confirmado = true;
    r.alterou = true;
    r.foco = Restante() <= Currency() ? TFoco::Grade : TFoco::Lista;
    return r;
}

bool TPagamentosFechamento::PagamentoDoDocumentoImportado() const
{
    const TPagamentoAberto *p = PagamentoAtual();
    return p && PagamentoDoDocumentoImportado(*p);
}

// The origin is compared as a whole text: order 12 matches "DAV12" and service order 7 matches
// "DAV-OS7". A match with a document no longer among the sale's imports doesn't count.
bool TPagamentosFechamento::PagamentoDoDocumentoImportado(const TPagamentoAberto &p) const
{
    const QString origem = p.origem;
    const TDocumentosImportadosVenda &importados = m_gravacao.Aberta.importados;
    for (const TDocumentoImportadoVenda &pedido : importados.pedidos)
        if (origem == QStringLiteral("DAV") + QString::number(pedido.id))
            return true;
    for (const TDocumentoImportadoVenda &os : importados.ordensServico)
        if (origem == QStringLiteral("DAV-OS") + QString::number(os.id))
            return true;
    return false;
}

// Empties whole instalment lists, not just the entries of this line. The three groups of tests are
// independent, by fiscal code, description and form, so one line can clear more than one list.
void TPagamentosFechamento::limpaParcelasDaLinha(const TPagamentoAberto &p)
{
    TParcelasVendaAberta &listas = m_gravacao.Aberta.parcelas;
    const QString idNfce = p.codigoFiscal;
    const QString descricao = p.descricao;
    if (idNfce == QStringLiteral("16"))
        listas.depositoBancario.clear();
    else if (idNfce == QStringLiteral("17"))
        listas.pix.clear();
    else if (idNfce == QStringLiteral("18"))
        listas.transferenciaCarteira.clear();
    if (descricao == QStringLiteral("Fidelidade, Créd. Virtual"))
        listas.fidelidadeCredito.clear();
    else if (descricao == QStringLiteral("Crédito Loja"))
        listas.creditoLoja.clear();
    if (p.idForma == 5)
        listas.prazo.clear();
}

TResultadoPagamento TPagamentosFechamento::RemovePagamento()
{
    TResultadoPagamento r;
    if (bConsignado) {
        shared::MostraMensagem(QStringLiteral("Venda consignada. Ajuste o parcelamento no módulo de consignado."),
                               MessageKind::Information);
        return r;
    }
    const int atual = Atual();
    if (atual < 0)
        return r;
    const TPagamentoAberto p = Pagamentos()[size_t(atual)];
    if (bBloqueiaImportacao && bCarregou_Forma_Pagto_Importacao) {
        shared::MostraMensagem(QStringLiteral("Não é permitido alterar forma de pagamento em importação de doc."),
                               MessageKind::Warning);
        return r;
    }
    const int forma = p.idForma;
    // Forms 3 and 4 are card payments already made, as is any line the TEF routines recognise; a
    // "Cartão" line still at form 0 may not be.
    const bool cartaoFeito = forma == 3 || forma == 4 || shared::tef::TProcessoTEF::EhTEF(PagamentoTEF(p));
    // A completed TEF transaction can't be undone one line at a time, so the line stays and the
    // cashier is told to cancel the closing.
    if (cartaoFeito && sTipoTransacaoCartao == QStringLiteral("TEF")) {
        shared::MostraMensagem(
            QStringLiteral("Não é possível remover este pagamento pois a transação TEF já foi efetuada. Para "
                           "cancelar os pagamentos cancele o fechamento desta venda e finalize a venda "
                           "novamente, cancelando assim todas as transações TEF."),
            MessageKind::Warning);
        return r;
    }
    // The cheques belong to the term payment as a group: removing the line discards them all, and
    // any answer but yes keeps both the line and the cheques.
    if (forma == 5 && TemChequePre()) {
        const int n = int(m_gravacao.Aberta.cheques.size());
        const QString texto =
            n == 1 ? QStringLiteral("Existe 1 cheque à ser lançado para esta operação.\rSe o pagamento for "
                                    "removido este cheque não será lançado.")
                   : QStringLiteral("Existem %1 cheques à serem lançados para esta operação.\rSe o pagamento "
                                    "for removido, estes cheques não serão lançados.")
                         .arg(n);
        if (shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
            return r;
        m_gravacao.Aberta.cheques.clear();
    }
    // The card instalments brought by an imported document go only when the line came from that
    // document. The test reads the current line, so it must run before the erase.
    if ((forma == 0 || cartaoFeito) && PagamentoDoDocumentoImportado())
        m_gravacao.FParcela_FormaCartao_DAV.clear();
    limpaParcelasDaLinha(p);
    if (cartaoFeito &&
        (sTipoTransacaoCartao == QStringLiteral("STONE") || sTipoTransacaoCartao == QStringLiteral("DAXO")) &&
        shared::CaixaMensagem(QStringLiteral("Essa transação já foi efetuada e\r\ndeve ser cancelada manualmente "
                                             "no POS.\r\n\r\nDeseja realmente excluir esse pagamento?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return r;
    Pagamentos().erase(Pagamentos().begin() + atual);
    AvisaAlteracao();
    AtualizaRestante();
    // AtualizaRestante stores the difference without rounding, so it is brought to two decimals
    // here.
    DefineRestante(Restante().rounded(2));
    r.alterou = true;
    // With no lines left, the cashier goes back to the list of forms; otherwise the focus isn't
    // moved.
    r.foco = Pagamentos().empty() ? TFoco::Lista : TFoco::Nenhum;
    return r;
}

} // namespace tavil::pos::fechamento

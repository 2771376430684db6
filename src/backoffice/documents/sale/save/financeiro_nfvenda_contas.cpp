// The sale invoice's postings: the receivables, payments, card rows and cash movements of its billing.
#include "backoffice/documents/sale/save/financeiro_nfvenda_lancamentos.h"
#include "shared/routines/finance/desfaz_recebimento.h"

namespace tavil::backoffice::sale_save::lancamentos {

// What an earlier save posted: card and payment rows, the receivables with their receipts and
// movements (reversed by opposite movements), the store-credit rows. Every failure fails the save: a
// reversal that went on after a refused delete would commit the old rows beside the new ones.
void Financeiro::estornaAnteriores()
{
    if (nota.nova)
        return;
    const auto bind = [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(nota.id); };
    executa(t,
            QStringLiteral("delete from TB_NFCE_BANDEIRA where ID_NUMPAG in (select ID_NUMPAG from "
                           "TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID)"),
            bind, QStringLiteral("Erro ao excluir dados do cartão."));
    executa(t,
            QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE_SAQUE where ID_NUMPAG in (select ID_NUMPAG "
                           "from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID)"),
            bind, QStringLiteral("Erro ao excluir dados do cartão."));
    executa(t, QStringLiteral("update TB_NFV_CTAREC set ID_NUMPAG = null where ID_NFVENDA = :ID"), bind,
            QStringLiteral("Erro ao excluir pagamento."));
    executa(t, QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID"), bind,
            QStringLiteral("Erro ao excluir Forma de pagamento."));

    const std::vector<int> contas = contasAnteriores();
    if (contas.empty())
        return;
    // The sale's pair: its movement on the sale's account is reversed and the receivables account is
    // credited with the same amount (the sum of the receivables would miss what a credit form or an
    // instalment of 0 carried, leaving the pair unbalanced); the sum stands in only when the sale's
    // movement is not found.
    int idVenda = 0;
    Currency total;
    // A receivable paid with cash-back carries no part of the sale's pair and is not linked to it: the pair
    // is found through the first receivable that is.
    for (int conta : contas) {
        Query q(t.connection(),
                QStringLiteral(
                    "select first 1 M.ID_MOVTO, M.VLR_MOVTO from TB_CTAREC_MOVTO L join TB_MOVDIARIO M "
                    "on M.ID_MOVTO = L.ID_MOVTO where L.ID_CTAREC = :ID order by M.ID_MOVTO"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(conta);
        q.open();
        if (!q.eof()) {
            idVenda = int(q.field(0).asInteger());
            total = q.field(1).asCurrency();
            break;
        }
    }
    if (idVenda == 0) {
        Query q(t.connection(),
                QStringLiteral(
                    "select sum(VLR_CTAREC) from TB_CONTA_RECEBER where INV_REFERENCIA starting with :C"),
                &t);
        q.param(QStringLiteral("C")).setString(codigoDocumento);
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            total = q.field(0).asCurrency();
    }
    if (shared::LancaMovimentoDiario(t.connection(), contaReceber,
                                     platform::TDateTime::fromDate(dataServidor()), horaServidor(),
                                     QStringLiteral("Estorno Venda NF ") + textoNumero, QStringLiteral("C"),
                                     total, -1, QString(), QString(), QString(), &t) <= 0)
        throw TFalhaGravacao{QString(), MessageKind::Error,
                             QStringLiteral("Erro ao extornar Movimento diário")};
    if (idVenda > 0)
        shared::EstornaMovimentoDiario(t.connection(), idVenda, &t);
    // Receipts: each receivable's settlements are undone by the receipt's one undo, as every road that
    // undoes a receipt does (the money leaves the account it went into, the settlement's own rows are
    // counter-posted). Only the invoice's own receipts reach this point: one made elsewhere refused the
    // save above.
    for (int conta : contas) {
        QString documento;
        {
            Query q(t.connection(),
                    QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER where ID_CTAREC = :ID"), &t);
            q.param(QStringLiteral("ID")).setInteger(conta);
            q.open();
            if (!q.eof() && !q.field(0).isNull())
                documento = q.field(0).asString().trimmed();
        }
        if (shared::DesfazRecebimento(t, conta, documento) == shared::TEstornoRecebimento::Recusado)
            throw TFalhaGravacao{QString(), MessageKind::Error, shared::UltimoErroFinanceiro()};
    }
    for (int conta : contas) {
        const auto bindConta = [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(conta); };
        executa(t,
                QStringLiteral("delete from TB_CTAREC_BAIXA_MOVTO where ID_BAIXA in (select ID_BAIXA from "
                               "TB_CTAREC_BAIXA where ID_CTAREC = :ID)"),
                bindConta, QStringLiteral("Erro na gravação da tabela TB_CTAREC_BAIXA_MOVTO."));
        executa(t, QStringLiteral("delete from TB_CTAREC_MOVTO where ID_CTAREC = :ID"), bindConta,
                QStringLiteral("Erro na gravação da tabela TB_CTAREC_MOVTO."));
        executa(t, QStringLiteral("delete from TB_CRED_CLI where ID_CTAREC = :ID"), bindConta,
                QStringLiteral("Erro na exclusão da tabela de Crédito de Cliente."),
                MessageKind::Information);
        if (!shared::ExcluiContaReceber(t.connection(), conta, &t))
            throw TFalhaGravacao{QStringLiteral("Não foi possível excluir a conta a receber."),
                                 MessageKind::Information, shared::UltimoErroFinanceiro()};
    }
}

// The billing total: the items' total when some live item is left out of the bill, else the header's.
Currency Financeiro::totalFatura()
{
    auto &itens = dados.cdsNFV_Item;
    bool fora = false;
    const int kInc = itens.fieldByName(QStringLiteral("INCLUIR_FATURA")).index();
    for (int i = 0; i < itens.recordCount(); ++i) {
        const QString inc = itens.valueAt(i, kInc).toString();
        if (!inc.isEmpty() && inc != QLatin1String("S"))
            fora = true;
    }
    if (!fora)
        return valor(cab, "VLR_TOTAL");
    return shared::CalculaTotaisNFVenda(itens, dados.estado.FNFe_Substrair_ICMS_Deson == QLatin1String("S"))
        .total;
}

int Financeiro::novoPagamento()
{
    return shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFVENDA_FMAPAGTO_NFCE_ID"));
}

void Financeiro::inserePagamento(int idNumPag, Currency v, int idFmaNFCe, int idParcela, const QString &meio,
                                 const ClientDataSet *cartao)
{
    executa(
        t,
        QStringLiteral(
            "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, VLR_PAGTO, ID_NFVENDA, ID_FMANFCE, "
            "ID_PARCELA, MEIO_PAGTO, PIX_COD_AUTORIZACAO, TEF_BIN, TEF_CODIGO_CARTAO, "
            "TEF_CODIGO_AUTORIZACAO, TRANSACAO_CONFIRMADA) values (:P, :V, :N, :F, :PARC, :M, :PIX, "
            ":BIN, :CART, :AUT, :CONF)"),
        [&](Query &q) {
            q.param(QStringLiteral("P")).setInteger(idNumPag);
            q.param(QStringLiteral("V")).setCurrency(v);
            q.param(QStringLiteral("N")).setInteger(nota.id);
            q.param(QStringLiteral("F")).setInteger(idFmaNFCe);
            if (idParcela > 0)
                q.param(QStringLiteral("PARC")).setInteger(idParcela);
            if (!meio.isEmpty())
                q.param(QStringLiteral("M")).setString(meio);
            if (cartao) {
                const std::pair<const char *, const char *> campos[] = {{"PIX", "PIX_COD_AUTORIZACAO"},
                                                                        {"BIN", "TEF_BIN"},
                                                                        {"CART", "TEF_CODIGO_CARTAO"},
                                                                        {"AUT", "TEF_CODIGO_AUTORIZACAO"}};
                for (const auto &[p, c] : campos)
                    if (!texto(*cartao, c).trimmed().isEmpty())
                        q.param(QString::fromLatin1(p)).setString(texto(*cartao, c).trimmed());
                const QString conf = texto(*cartao, "TRANSACAO_CONFIRMADA");
                // A pending transaction ("P") is stored as not confirmed.
                if (conf == QLatin1String("S"))
                    q.param(QStringLiteral("CONF")).setString(conf);
                else if (conf == QLatin1String("N") || conf == QLatin1String("P"))
                    q.param(QStringLiteral("CONF")).setString(QStringLiteral("N"));
            }
        },
        QStringLiteral("Erro ao gravar forma de pagamento."), MessageKind::Information);
}

int Financeiro::gravaConta(const ClientDataSet &linha, int sequencia, Currency v, const QString &documento,
                           const QString &historico, int idNumPag)
{
    return gravaContaReceber(linha, portadorDa(linha), v, documento, historico, QStringLiteral("N"),
                             codigoDocumento + QStringLiteral("%1").arg(sequencia, 2, 10, QLatin1Char('0')),
                             nota.id, texto(linha, "NSU_CARTAO"), QString::number(idNumPag));
}

int Financeiro::portadorDa(const ClientDataSet &linha)
{
    const int portador = inteiro(linha, "ID_PORTADOR");
    return portador < 1 ? 1 : portador;
}

// A receivable from a row of the grid (its dates and bank account); linked to the invoice when
// `idNFVenda` is above 0.
int Financeiro::gravaContaReceber(const ClientDataSet &linha, int portador, Currency v,
                                  const QString &documento, const QString &historico, const QString &tipo,
                                  const QString &referencia, int idNFVenda, const QString &nsu,
                                  const QString &numeroPagamento)
{
    const int id = shared::GravaContaReceber(
        t, 0, nota.idCliente, portador, nota.idCtaplaOrigem, nota.idVendedor, documento, historico.left(100),
        tipo, referencia, data(linha, "DT_EMISSAO").isValid() ? data(linha, "DT_EMISSAO") : nota.emissao,
        data(linha, "DT_VENCTO"), v, idNFVenda, nsu, numeroPagamento, inteiro(linha, "ID_conta"));
    if (id <= 0)
        throw TFalhaGravacao{QStringLiteral("Não foi possível gravar a conta a receber."),
                             MessageKind::Information, shared::UltimoErroFinanceiro()};
    return id;
}

// Settles a receivable at once and takes the money in: cash on the cash account, a bank account through
// its bank movement. Answers the cash movement (0 for a bank account).
int Financeiro::recebe(int idCtaRec, int idConta, Currency v, int idNumPag, const QString &historico,
                       bool vinculaCaixa)
{
    return recebe(idCtaRec, idConta, v, QString::number(idNumPag), historico, vinculaCaixa);
}

int Financeiro::recebe(int idCtaRec, int idConta, Currency v, const QString &numeroPagamento,
                       const QString &historico, bool vinculaCaixa)
{
    const int contaMov = baixa(idCtaRec, idConta, v, numeroPagamento);
    if (idConta < 1) {
        const int m = movimento(contaCaixa, QStringLiteral("D"), v, historico);
        if (vinculaCaixa)
            vincula(idCtaRec, m);
        return m;
    }
    shared::LancaMovimentoBancario(t, idConta, contaMov, contaReceber, historico, QStringLiteral("C"),
                                   QStringLiteral("R"), v, QDate::currentDate());
    return 0;
}

// The DAV (2) or service order (4) a line was imported from, by its item.
int Financeiro::documentoDoItem(int tipo, int idItem)
{
    Query q(t.connection(),
            tipo == 2 ? QStringLiteral("select ID_PEDIDO from TB_PED_VENDA_ITEM where ID_ITEMPED = :ID")
                      : QStringLiteral("select ID_OS from V_OS_ITEM where ID_ITEMOS = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idItem);
    q.open();
    if (!q.eof() && !q.field(0).isNull())
        return int(q.field(0).asInteger());
    return tipo == 2 ? inteiro(dados.cdsNFV_Item, "ID_PRINCIPAL_IMP") : 0;
}

// A refused link of the services' instalments fails the save without a message of its own.
void Financeiro::vinculaServico(int idCtaRec, int idMovto)
{
    if (!shared::VinculaMovimentoContaReceber(t, idCtaRec, idMovto))
        throw TFalhaGravacao{QString(), MessageKind::Error, shared::UltimoErroFinanceiro()};
}

// The receipt of a receivable in full; answers the account the money went to.
int Financeiro::baixa(int idCtaRec, int idConta, Currency v, const QString &numeroPagamento)
{
    const int contaMov = shared::ContaPlanoDaContaBancaria(t, QString::number(idConta));
    shared::LancaBaixaContaReceber(t, idCtaRec, dataServidor(), horaServidor(), v, Currency(), Currency(),
                                   Currency(), contaMov, Currency(), QStringLiteral("T"), numeroPagamento, 0,
                                   0);
    return contaMov;
}

// The sale: a credit on its account and a debit on the receivables account, the receivables linked.
void Financeiro::lancaVenda(Currency total, const QString &curto, const std::vector<int> &contas)
{
    const QString hist = (curto + QStringLiteral("Venda NF ") + textoNumero).left(60);
    const int m = movimento(contaVenda, QStringLiteral("C"), total, hist);
    for (int c : contas)
        vincula(c, m);
    movimento(contaReceber, QStringLiteral("D"), total, hist);
}

int Financeiro::fmaNFCeSemTipo()
{
    switch (inteiro(cab, "ID_FMAPGTO")) {
    case 2:
    case 5:
        return 1;
    case 3:
        return 5;
    case 4:
        return ctx.textoParcelamento == QStringLiteral("Cartão de Débito") ? 4 : 3;
    case 6:
        return 2;
    default:
        return 10;
    }
}

void Financeiro::lancaFormaUnica()
{
    auto &cr = dados.CDSCONTA_RECEBER;
    if (!cr.active() || cr.recordCount() == 0)
        return;
    cr.checkBrowseMode();
    const QString desc = ctx.descricaoFormaPagamento;
    const bool credito = formaCredito(desc);
    const QString curto = nomeCurto(desc);
    Currency total = totalFatura();
    const auto *cartao = dados.cdsPagamentos.active() && dados.cdsPagamentos.recordCount() > 0
                             ? &dados.cdsPagamentos
                             : nullptr;
    const int idNumPag = novoPagamento();
    int idFma = ctx.idFmaNFCeForma;
    QString meio;
    std::vector<int> contas;
    // The cash-back paid is the customer's own balance: no sale of it is posted, no receivable left open
    // for it (the till books it the same way).
    const bool cashback = desc == QLatin1String("Cashback") && ctx.nParcelasPlano == 0;
    if (ctx.nParcelasPlano != 0) {
        if (idFma < 1) {
            idFma = fmaNFCeSemTipo();
            meio = shared::CodigoFormaPagamentoNFCe(desc);
        }
        inserePagamento(idNumPag, total, idFma, inteiro(cab, "ID_PARCELA"), meio, cartao);
        int sequencia = 0;
        for (int i = 0; i < cr.recordCount(); ++i) {
            cr.setRecNo(i + 1);
            const Currency v = valor(cr, "VLR_CTAREC");
            // Instalments of 0 or less are neither posted nor linked.
            if (v <= Currency())
                continue;
            ++sequencia;
            const QString doc = QStringLiteral("%1-%2")
                                    .arg(nota.numero, 9, 10, QLatin1Char('0'))
                                    .arg(sequencia, 2, 10, QLatin1Char('0'));
            const int id =
                gravaConta(cr, sequencia, v, doc, curto + QStringLiteral("Ref. NF ") + textoNumero, idNumPag);
            contas.push_back(id);
            escreveConta(cr, id, doc, sequencia);
        }
    } else {
        const bool proprio =
            (desc == QLatin1String("Cashback") || desc == QStringLiteral("Pagamento Instantâneo (PIX)")) &&
            idFma >= 1;
        if (!proprio) {
            idFma = 1;
            meio = shared::CodigoFormaPagamentoNFCe(desc);
        }
        inserePagamento(idNumPag, total, idFma, inteiro(cab, "ID_PARCELA"), meio, cartao);
        cr.first();
        const Currency v = credito ? Currency() : valor(cr, "VLR_CTAREC");
        const QString doc = QStringLiteral("%1-01").arg(nota.numero, 7, 10, QLatin1Char('0'));
        const int id = gravaConta(cr, 1, v, doc, curto + QStringLiteral("Ref. NF ") + textoNumero, idNumPag);
        contas.push_back(id);
        const QDate venc = data(cr, "DT_VENCTO");
        if (!venc.isValid() || venc <= QDate::currentDate()) {
            if (credito)
                total = valor(cab, "VLR_TOTAL");
            const QString hist = QStringLiteral("Rec. ") + curto + QStringLiteral("Venda NF ") + textoNumero +
                                 QLatin1Char('-') + nomeCliente;
            recebe(id, inteiro(cr, "ID_conta"), credito ? Currency() : v, idNumPag, hist, false);
        }
        escreveConta(cr, id, doc, 1);
        if (desc == QStringLiteral("Crédito Loja"))
            LancaDebitoCreditoCliente(t, nota, id, total);
        else if (desc == QLatin1String("Cashback")) {
            const Currency antes = TotalCashbackFormas(ctx.formasCashbackAbertura);
            if (antes != total)
                AjustaCashbackAlteracao(t, nota, antes, total);
        }
    }
    if (cartao && !texto(*cartao, "NUM_AUT").isEmpty()) {
        gravaCartao(*cartao, idNumPag);
    }
    if (cashback)
        lancaVenda(Currency(), curto, {});
    else
        lancaVenda(total, curto, contas);
    // The down payment due on the issue day is received at once.
    cr.first();
    if (ctx.nParcelasPlano != 0 && ctx.planoComEntrada && valor(cr, "VLR_CTAREC") > Currency() &&
        data(cr, "DT_VENCTO") == nota.emissao && !contas.empty()) {
        const Currency v = valor(cr, "VLR_CTAREC");
        const int idConta = inteiro(cr, "ID_conta");
        const QString hist = idConta < 1 ? QStringLiteral("Rec. Entrada NF. ") + curto + textoNumero
                                         : QStringLiteral("Rec. ") + curto + QStringLiteral("Venda NF ") +
                                               textoNumero + QLatin1Char('-') + nomeCliente;
        recebe(contas.front(), idConta, v, idNumPag, hist, true);
    }
}

void Financeiro::escreveConta(ClientDataSet &linha, int id, const QString &doc, int sequencia)
{
    linha.edit();
    linha.fieldByName(QStringLiteral("ID_CTAREC")).setAsInteger(id);
    linha.fieldByName(QStringLiteral("DOCUMENTO")).setAsString(doc);
    linha.fieldByName(QStringLiteral("INV_REFERENCIA"))
        .setAsString(codigoDocumento + QStringLiteral("%1").arg(sequencia, 2, 10, QLatin1Char('0')));
    linha.post();
}

// A brand or administrator the payment names without its key is found, or registered, by its name.
void Financeiro::gravaCartao(const ClientDataSet &p, int idNumPag)
{
    int idBandeira = inteiro(p, "ID_BANDEIRA");
    int idAdministradora = inteiro(p, "ID_ADMINISTRADORA");
    const QString bandeira = texto(p, "BANDEIRA").trimmed();
    const QString administradora = texto(p, "ADMINISTRADORA").trimmed();
    try {
        if (idBandeira < 1 && !bandeira.isEmpty())
            idBandeira = shared::RetornaIdBandeira(bandeira);
    } catch (const DbError &e) {
        throw TFalhaGravacao{QStringLiteral("Erro ao cadastrar Bandeira."), MessageKind::Information,
                             e.message(), e.isLostConnection()};
    }
    try {
        if (idAdministradora < 1 && !administradora.isEmpty())
            idAdministradora = shared::RetornaIdAdministradora(administradora, QString());
    } catch (const DbError &e) {
        throw TFalhaGravacao{QStringLiteral("Erro ao cadastrar Administrador do Cartão."),
                             MessageKind::Information, e.message(), e.isLostConnection()};
    }
    try {
        GravaBandeiraPagamento(t, idNumPag, inteiro(p, "FORMA_ENVIO"), texto(p, "POS_SERIAL"),
                               texto(p, "NUM_AUT"), idAdministradora, idBandeira);
    } catch (const DbError &e) {
        throw TFalhaGravacao{QStringLiteral("Erro ao gravar as informações do cartão."),
                             MessageKind::Information, e.message(), e.isLostConnection()};
    }
    try {
        GravaSaquePagamento(t, idNumPag, valor(p, "VLR_SAQUE"));
    } catch (const DbError &e) {
        throw TFalhaGravacao{QStringLiteral("Erro ao gravar o saque do cartão."), MessageKind::Information,
                             e.message(), e.isLostConnection()};
    }
}

// Several payment forms: a payment row per payment (a temporary key gets its own), its card rows, the
// receivables open or received at once, the sale's pair and the down payment.
void Financeiro::lancaMultiplas()
{
    auto &pg = dados.cdsPagamentos;
    std::map<int, int> chaves; // the payment's key in the window -> its key in the database
    for (int i = 0; pg.active() && i < pg.recordCount(); ++i) {
        pg.setRecNo(i + 1);
        const int chave = inteiro(pg, "ID_NUMPAG");
        const int idNumPag = chave > 0 ? chave : novoPagamento();
        chaves[chave] = idNumPag;
        inserePagamento(idNumPag, valor(pg, "VLR_PAGTO"), inteiro(pg, "ID_FMANFCE"),
                        inteiro(pg, "ID_PARCELA"), QString(), &pg);
        const int fma = inteiro(pg, "ID_FMANFCE");
        if (fma == 3 || fma == 4 || !texto(pg, "PIX_COD_AUTORIZACAO").trimmed().isEmpty())
            gravaCartao(pg, idNumPag);
    }
    std::vector<int> contas;
    std::vector<int> daVenda; // the receivables the sale's pair carries: all but those paid with cash-back
    Currency cashback;
    ClientDataSet *rt = ctx.receberTotal;
    int primeira = 0;
    if (rt && rt->active()) {
        rt->checkBrowseMode();
        rt->setFiltered(false);
        std::vector<int> ordem;
        for (int i = 0; i < rt->recordCount(); ++i)
            ordem.push_back(i + 1);
        const int kFma = rt->fieldByName(QStringLiteral("ID_FMANFCE")).index();
        const int kDoc = rt->fieldByName(QStringLiteral("DOCUMENTO")).index();
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            const int fa = rt->valueAt(a - 1, kFma).toInt(), fb = rt->valueAt(b - 1, kFma).toInt();
            if (fa != fb)
                return fa < fb;
            return rt->valueAt(a - 1, kDoc).toString() < rt->valueAt(b - 1, kDoc).toString();
        });
        primeira = ordem.empty() ? 0 : ordem.front();
        int sequencia = 0;
        for (int recNo : ordem) {
            rt->setRecNo(recNo);
            const QString desc = texto(*rt, "DESC_FORMAPAGAMENTO");
            const QString curto = shared::AbreviaFormaPagamento(texto(*rt, "MEIO_PAGTO"), desc);
            auto it = chaves.find(inteiro(*rt, "ID_NUMPAG"));
            const int idNumPag = it == chaves.end() ? inteiro(*rt, "ID_NUMPAG") : it->second;
            const Currency v = valor(*rt, "VLR_CTAREC");
            // A store-credit or cash-back payment is spent on the spot whatever its plan says (the
            // "Cashback" plan has one instalment): it is received at once, at 0, and moves the balance.
            const bool aberta =
                !formaCredito(desc) && (inteiro(*rt, "N_PARCELAS") != 0 || inteiro(*rt, "ID_FMANFCE") == 4);
            if (aberta && v <= Currency())
                continue;
            ++sequencia;
            const QString doc = QStringLiteral("%1-%2")
                                    .arg(nota.numero, 7, 10, QLatin1Char('0'))
                                    .arg(sequencia, 2, 10, QLatin1Char('0'));
            const bool zero = formaCredito(desc);
            const QString histConta =
                (aberta ? shared::AbreviaFormaPagamento(texto(*rt, "MEIO_PAGTO"), QString()) : curto) +
                QStringLiteral("Ref. NF ") + textoNumero;
            const int id =
                gravaConta(*rt, sequencia, zero && !aberta ? Currency() : v, doc, histConta, idNumPag);
            contas.push_back(id);
            if (!aberta && desc == QLatin1String("Cashback"))
                cashback += v;
            else
                daVenda.push_back(id);
            if (!aberta) {
                const int idConta = inteiro(*rt, "ID_CONTA");
                const QString hist = idConta < 1
                                         ? QStringLiteral("Rec. Venda NF ") + curto + textoNumero +
                                               QLatin1Char('-') + nomeCliente
                                         : QStringLiteral("Rec. ") + curto + QStringLiteral(" Venda NF ") +
                                               textoNumero + QLatin1Char('-') + nomeCliente;
                recebe(id, idConta, zero ? Currency() : v, idNumPag, hist, false);
            }
            rt->edit();
            rt->fieldByName(QStringLiteral("ID_CTAREC")).setAsInteger(id);
            rt->fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(idNumPag);
            rt->post();
            if (!aberta && desc == QStringLiteral("Crédito Loja"))
                LancaDebitoCreditoCliente(t, nota, id, v);
            else if (!aberta && desc == QLatin1String("Cashback")) {
                const Currency antes = TotalCashbackFormas(ctx.formasCashbackAbertura);
                const Currency agora = TotalCashbackPagamentos(dados, ctx);
                if (agora != antes)
                    AjustaCashbackAlteracao(t, nota, antes, agora);
            }
        }
    }
    // The sale at the items' total, without the relieved ICMS taken off, less what cash-back paid.
    const Currency total = shared::CalculaTotaisNFVenda(dados.cdsNFV_Item, false).total;
    lancaVenda(total - cashback, QString(), daVenda);
    if (rt && primeira > 0 && !contas.empty()) {
        rt->setRecNo(primeira);
        if (valor(*rt, "VLR_CTAREC") > Currency() && ctx.planoComEntrada &&
            data(*rt, "DT_VENCTO") == nota.emissao) {
            const int idConta = inteiro(*rt, "ID_CONTA");
            const QString curto = shared::AbreviaFormaPagamento(texto(*rt, "MEIO_PAGTO"), QString());
            const QString hist = idConta < 1
                                     ? QStringLiteral("Receb. Entrada NF. ") + curto + textoNumero
                                     : QStringLiteral("Rec. ") + curto + QStringLiteral(" Venda NF ") +
                                           textoNumero + QLatin1Char('-') + nomeCliente;
            recebe(contas.front(), idConta, valor(*rt, "VLR_CTAREC"), inteiro(*rt, "ID_NUMPAG"), hist, true);
        }
    }
}

} // namespace tavil::backoffice::sale_save::lancamentos

// The sale rung up and closed through the sale screen, read back as one value by LeVenda: equal to what
// was typed (the products and quantities, their prices, the cash handed over and its change), with the
// taxes the recording gave each item, the till and the authorised document.
#include "closing_screen_sefaz_fixture.h"
#include "pos/sale_data/le_venda.h"

#include <ostream>

#include <QLineEdit>
#include <QTableWidget>

using namespace fechamento_sefaz_teste;

namespace tavil::pos {

// A failing comparison shows both values field by field.
void PrintTo(const TDadosVendaPdv &v, std::ostream *os)
{
    const auto q = [](const QString &s) { return s.toStdString(); };
    const auto c = [](Currency v) { return v.toPlainString().toStdString(); };
    const TCabecalhoVendaPdv &h = v.cabecalho;
    *os << "\n  cabecalho: id " << h.id << " nº " << h.numero << '/' << q(h.serie) << '/' << q(h.modelo)
        << ' ' << q(h.emissao.toString(Qt::ISODate)) << ' ' << q(h.hora.toString(Qt::ISODate)) << " status "
        << q(h.status) << " cliente " << h.idCliente << " vendedor " << h.idVendedor << " natope "
        << h.idNaturezaOperacao << ' ' << q(h.naturezaOperacao) << " fmapgto " << h.idFormaPagamento
        << " parcela " << h.idParcelamento << " tabela " << h.idTabelaPreco << " intermed "
        << h.idIntermediador << '/' << q(h.indicadorIntermediador) << " pres " << q(h.indicadorPresenca)
        << " troco " << c(h.troco) << " juros " << c(h.jurosParcelamento) << " cond "
        << q(h.descontoCondicional) << " deson " << q(h.subtraiIcmsDesonerado) << " pdv " << h.idPdv
        << "\n  infcpl [" << q(h.informacaoComplementar) << "] fixa [" << q(h.informacaoFixa) << ']'
        << "\n  documento: " << q(v.documento.tipo) << ' ' << q(v.documento.chave) << ' '
        << q(v.documento.status);
    const auto endereco = [&](const TEnderecoVendaPdv &e) {
        *os << q(e.tipoLogradouro) << ' ' << q(e.logradouro) << ", " << q(e.numero) << ' ' << q(e.complemento)
            << " - " << q(e.bairro) << " cep " << q(e.cep) << " cidade " << e.idCidade << ' ' << q(e.cidade)
            << '/' << q(e.uf) << " pais " << e.idPais << ' ' << q(e.pais) << " fone " << q(e.ddd) << ' '
            << q(e.telefone);
    };
    if (v.consumidor) {
        *os << "\n  consumidor: " << q(v.consumidor->nome) << ' ' << q(v.consumidor->cpfCnpj) << ' '
            << q(v.consumidor->email) << ' ' << v.consumidor->idPvCadastro;
        if (const auto &cadastro = v.consumidor->cadastro) {
            *os << " pre-venda " << q(cadastro->tipoPreVenda) << ": ";
            endereco(cadastro->endereco);
        }
    }
    if (v.enderecoCliente) {
        *os << "\n  cliente: ";
        endereco(*v.enderecoCliente);
    }
    for (const TItemVendaPdv &i : v.itens) {
        *os << "\n  item " << i.numero << " (" << i.id << ") prod " << i.idIdentificador << ' '
            << c(i.quantidade) << ' ' << q(i.unidade) << " x " << c(i.unitario) << " = " << c(i.total)
            << " desc " << c(i.descontoItem) << '/' << c(i.descontoPromocao) << " fr/seg/desp " << c(i.frete)
            << '/' << c(i.seguro) << '/' << c(i.despesas) << " custo " << c(i.custo) << '/' << c(i.custoMedio)
            << " cf " << q(i.cf) << " cfop " << q(i.cfop) << " csosn " << q(i.csosn) << " ref "
            << q(i.referencia) << " tab " << i.idTabelaPreco << " trib " << c(i.tributosAproximados) << '/'
            << c(i.tributosFederais) << '/' << c(i.tributosEstaduais) << '/' << c(i.tributosMunicipais)
            << " deso " << i.motivoDesoneracao << '/' << c(i.icmsDesonerado) << " comissao " << c(i.comissao)
            << " obs [" << q(i.observacao) << ']';
        if (i.icms)
            *os << " icms " << q(i.icms->cst) << ' ' << c(i.icms->aliquota) << ' '
                << c(i.icms->percentualBase) << ' ' << c(i.icms->base) << ' ' << c(i.icms->valor) << ' '
                << q(i.icms->codigoBeneficio);
        if (i.fcp)
            *os << " fcp " << c(i.fcp->percentual) << ' ' << c(i.fcp->base) << ' ' << c(i.fcp->valor);
        if (i.substituicao)
            *os << " st " << c(i.substituicao->mva) << ' ' << c(i.substituicao->percentualBase);
        for (const auto &[nome, g] : {std::pair{"pis", &i.pis}, std::pair{"cofins", &i.cofins}})
            if (*g)
                *os << ' ' << nome << ' ' << q((*g)->cst) << ' ' << c((*g)->aliquota) << ' '
                    << c((*g)->percentualBase) << ' ' << c((*g)->base) << ' ' << c((*g)->valor);
        if (i.iss)
            *os << " iss " << c(i.iss->aliquota) << ' ' << c(i.iss->base) << ' ' << c(i.iss->valor);
        for (const TLoteItemVendaPdv &l : i.lotes)
            *os << " lote " << l.idLote << ':' << c(l.quantidade);
        for (int s : i.seriais)
            *os << " serial " << s;
        const tavil::fiscal::TItemFiscal &f = i.fiscal;
        *os << "\n    fiscal (" << f.idItem << ") " << q(f.identificador) << ' ' << q(f.produto) << '/'
            << q(f.descricao) << " tipo " << f.tipoItem << " cfop " << q(f.cfop) << ' ' << q(f.unidade)
            << " ncm " << q(f.ncm) << " barra " << q(f.codigoBarras) << " origem " << q(f.origemProduto)
            << " estoque " << c(f.estoqueAtual) << ' ' << c(f.quantidade) << " x " << c(f.unitario) << " = "
            << c(f.total) << " icms " << q(f.cstICMS) << ' ' << c(f.baseICMS) << ' '
            << c(f.percentualBaseICMS) << ' ' << c(f.aliquotaICMS) << ' ' << c(f.valorICMS) << " pis "
            << q(f.cstPIS) << " cofins " << q(f.cstCOFINS) << (f.combustivel ? " combustivel" : "")
            << " lotes " << f.lotes.size() << " produto " << q(i.produto.unidade) << ' ' << q(i.produto.cfop)
            << ' ' << c(i.produto.mva) << ' ' << q(i.produto.cnaeServico) << " series "
            << i.numerosSerie.size() << " 5949 " << i.idContaReceberRemessa;
    }
    for (const TPagamentoVendaPdv &p : v.pagamentos)
        *os << "\n  pagamento " << p.id << " forma " << p.idForma << " parcela " << p.idParcelamento << ' '
            << c(p.valor) << " meio " << q(p.meio) << " tef " << q(p.tefBin) << '/' << q(p.tefCodigoCartao)
            << '/' << q(p.tefAutorizacao) << " pix " << q(p.pixAutorizacao) << " confirmada "
            << q(p.transacaoConfirmada) << (p.formaCadastrada ? " forma " : " forma sem cadastro ")
            << q(p.codigoFiscal) << ' ' << q(p.descricao)
            << (p.planoCadastrado ? " plano " : " plano sem cadastro ") << q(p.parcelasPlano)
            << " instituicao " << q(p.instituicaoFinanceira);
    for (const TPagamentoVendaPdv &p : v.pagamentos)
        if (p.cartao)
            *os << "\n  cartao do pagamento " << p.id << ' ' << q(p.cartao->bandeira) << ' '
                << q(p.cartao->administradora) << ' ' << q(p.cartao->cpfCnpjAdministradora) << ' '
                << p.cartao->formaEnvio << ' ' << q(p.cartao->numeroAutorizacao);
    for (const TParcelaVendaPdv &p : v.parcelas)
        *os << "\n  parcela " << p.id << " pag " << q(p.numeroPagamento) << " cliente " << p.idCliente
            << " portador " << p.idPortador << ' ' << q(p.documento) << ' '
            << q(p.vencimento.toString(Qt::ISODate)) << ' ' << c(p.valor) << (p.recebida ? " recebida" : "");
    for (const TTrocoCarteiraVendaPdv &t : v.trocoCarteira)
        *os << "\n  carteira " << q(t.cpf) << ' ' << c(t.valor) << ' ' << q(t.operacao);
    for (const TCashbackVendaPdv &b : v.cashback)
        *os << "\n  cashback " << b.idCashback << " cliente " << b.idCliente << ' ' << c(b.credito) << '/'
            << c(b.debito);
    const TTotaisVendaPdv &t = v.totais;
    *os << "\n  totais: trib " << c(t.tributosAproximados) << " nf " << c(t.totalNota) << " servicos "
        << c(t.servicos) << '/' << c(t.baseISS) << '/' << c(t.iss) << '/' << c(t.pisServicos) << '/'
        << c(t.cofinsServicos) << " retencoes " << c(t.retencaoCSLL) << '/' << c(t.retencaoIRRF)
        << (v.intermediador ? " intermediador" : "") << " nota [" << q(h.informacaoNota) << "] cabecalho "
        << c(t.totalCabecalho);
    if (v.vendedor)
        *os << "\n  vendedor " << q(v.vendedor->nome) << '/' << q(v.vendedor->apelido);
    if (v.contaCliente)
        *os << "\n  conta do cliente cashback " << v.contaCliente->idCashback << " limite "
            << c(v.contaCliente->limite);
    if (v.comprovanteTrocaImpresso)
        *os << "\n  comprovante de troca impresso";
    for (const TCreditoVendaPdv &r : v.creditos)
        *os << "\n  credito cliente " << r.idCliente << ' ' << c(r.credito) << '/' << c(r.debito)
            << (r.trocoDaVenda ? " troco" : "");
}

// An item field by field, with what the open sale keeps of it.
void PrintTo(const TItemVendaPdv &i, std::ostream *os)
{
    const auto q = [](const QString &s) { return s.toStdString(); };
    const auto c = [](Currency v) { return v.toPlainString().toStdString(); };
    const TAbertoItemVendaPdv &a = i.aberto;
    *os << "item " << i.numero << " prod " << i.idIdentificador << '/' << a.idEstoque << " tipo "
        << a.idTipoItem << ' ' << c(i.quantidade) << ' ' << q(i.unidade) << " x " << c(i.unitario) << " desc "
        << c(i.descontoItem) << '/' << c(i.descontoPromocao) << " custo " << c(i.custo) << '/'
        << c(i.custoMedio) << " cf " << q(i.cf) << " cfop " << q(i.cfop) << " csosn " << q(i.csosn) << " ref "
        << q(i.referencia) << " tab " << i.idTabelaPreco << " cst " << q(a.cst) << '/' << q(a.cstPis) << '/'
        << q(a.cstCofins) << " iat " << q(a.iat) << " ippt " << q(a.ippt) << " cti " << q(a.ctiCfe) << '/'
        << q(a.ctiFcp) << " locais " << q(a.controlaLocais) << " barras " << q(a.codigoBarras) << " desc ["
        << q(a.descricao) << "] icms " << c(a.aliquotaIcms) << " trib " << c(a.aliquotaTributos) << '/'
        << c(a.aliquotaFederal) << '/' << c(a.aliquotaEstadual) << '/' << c(a.aliquotaMunicipal)
        << " atacado " << c(a.precoAtacado) << '/' << c(a.quantidadeMinimaAtacado) << '/'
        << i.tipoPrecoAtacado << " lotes " << i.lotes.size() << " seriais " << i.seriais.size();
}

} // namespace tavil::pos

namespace {

using tavil::platform::Currency;
using tavil::pos::TDadosVendaPdv;
using tavil::pos::TItemVendaPdv;

// One line typed on the command line: the product, how many, at the price its registration gives.
struct TLinhaDigitada
{
    int produto;
    double quantidade;
    double preco;
};

// The item the recording makes of a typed line of a product registered with CST 000 and no rates: the
// line's total is its ICMS base (no rate, no tax), a poverty-fund row of nothing, no PIS or COFINS row.
TItemVendaPdv itemDe(const TLinhaDigitada &l, int numero)
{
    TItemVendaPdv i;
    i.numero = numero;
    i.idIdentificador = l.produto;
    i.quantidade = Currency::fromDouble(l.quantidade);
    i.unitario = Currency::fromDouble(l.preco);
    i.total = Currency::fromDouble(l.quantidade * l.preco);
    i.unidade = QStringLiteral("UN");
    i.cfop = QStringLiteral("5102");
    tavil::pos::TIcmsItemVendaPdv icms;
    icms.cst = QStringLiteral("000");
    icms.percentualBase = Currency(100);
    icms.base = i.total;
    i.icms = icms;
    i.fcp = tavil::pos::TFcpItemVendaPdv{};
    // What the documents read of it: the product's registration (its code, name, bar code, unit, NCM and
    // the origin of its CST 000), the line's amounts and its ICMS row.
    tavil::fiscal::TItemFiscal &f = i.fiscal;
    f.identificador = QString::number(l.produto);
    f.produto = f.descricao = QStringLiteral("PRODUTO %1").arg(l.produto);
    f.cfop = i.cfop;
    f.unidade = i.unidade;
    f.ncm = QStringLiteral("22021000");
    f.codigoBarras = QStringLiteral("78900000%1").arg(l.produto);
    f.origemProduto = QStringLiteral("0");
    f.gradeSerie = QStringLiteral("N");       // neither a grid product nor one with serial numbers
    f.itemPedidoCompra = QStringLiteral("0"); // no customer's order line
    f.quantidade = i.quantidade;
    f.unitario = i.unitario;
    f.total = i.total;
    f.cstICMS = icms.cst;
    f.baseICMS = icms.base;
    f.percentualBaseICMS = icms.percentualBase;
    i.produto.unidade = QStringLiteral("UN");
    return i;
}

TEST_F(FechamentoNaSefaz, TheSaleRungUpAndClosedIsReadBackAsTheValueTyped)
{
    ASSERT_TRUE(criaELiga());
    emitente();
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    const std::vector<TLinhaDigitada> linhas = {{123, 1, 4}, {124, 3, 5}, {125, 1, 6}};
    digita(QStringLiteral("78900000123"));
    digita(QStringLiteral("3*124"));
    digita(QStringLiteral("125"));
    pago = 50;

    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    ASSERT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const int id = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    ASSERT_GT(id, 0);
    const std::optional<TDadosVendaPdv> lida = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(lida.has_value());

    TDadosVendaPdv esperada;
    // What the system gave the sale: its number and time, the rows' keys, the document's key.
    esperada.cabecalho.id = id;
    esperada.cabecalho.numero = lida->cabecalho.numero;
    esperada.cabecalho.emissao = lida->cabecalho.emissao;
    esperada.cabecalho.hora = lida->cabecalho.hora;
    // The till records the departure on the day of the sale.
    esperada.cabecalho.saida = lida->cabecalho.emissao;
    esperada.documento.chave = lida->documento.chave;
    esperada.cabecalho.informacaoComplementar = lida->cabecalho.informacaoComplementar;
    // What the closing makes of a cash sale by cashier 30 at till 1, in homologation (series 99).
    esperada.cabecalho.serie = QStringLiteral("99");
    esperada.cabecalho.idVendedor = 30;
    esperada.vendedor = tavil::pos::TVendedorVendaPdv{QStringLiteral("OPERADORA"), QString()};
    esperada.cabecalho.modelo = QStringLiteral("65");
    esperada.cabecalho.status = QStringLiteral("E");
    esperada.cabecalho.idNaturezaOperacao = 2;
    esperada.cabecalho.idFormaPagamento = 2;
    esperada.cabecalho.idParcelamento = 2;
    esperada.cabecalho.indicadorIntermediador = QStringLiteral("0");
    esperada.cabecalho.indicadorPresenca = QStringLiteral("1");
    esperada.cabecalho.descontoCondicional = QStringLiteral("N");
    esperada.cabecalho.subtraiIcmsDesonerado = QStringLiteral("S");
    esperada.cabecalho.idPdv = 1;
    esperada.documento.tipo = QStringLiteral("NFCE");
    esperada.documento.status = QStringLiteral("100");
    // What was typed: the lines, the 50,00 in cash and its 25,00 of change.
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        esperada.itens.push_back(itemDe(linhas[n], int(n) + 1));
        esperada.itens.back().id = esperada.itens.back().fiscal.idItem =
            n < lida->itens.size() ? lida->itens[n].id : 0;
        // The product's stock as its registration holds it.
        esperada.itens.back().fiscal.estoqueAtual = Currency(1000);
    }
    esperada.cabecalho.informacaoNota = lida->cabecalho.informacaoNota;
    esperada.totais.totalNota = Currency(25);
    esperada.cabecalho.troco = Currency(25);
    tavil::pos::TPagamentoVendaPdv dinheiro;
    dinheiro.id = lida->pagamentos.empty() ? 0 : lida->pagamentos.front().id;
    dinheiro.idForma = 1;
    dinheiro.idParcelamento = 2;
    dinheiro.valor = Currency(25);
    dinheiro.meio = QStringLiteral("01");
    dinheiro.formaCadastrada = true;
    dinheiro.codigoFiscal = QStringLiteral("01");
    dinheiro.descricao = QStringLiteral("Dinheiro");
    dinheiro.planoCadastrado = true;
    dinheiro.parcelasPlano = QStringLiteral("0");
    esperada.pagamentos.push_back(dinheiro);

    EXPECT_EQ(*lida, esperada);
    EXPECT_EQ(lida->TotalProdutos(), Currency(25));
    EXPECT_EQ(lida->TotalVenda(), Currency(25));
    EXPECT_EQ(lida->TotalPago() + lida->cabecalho.troco, Currency(50));
    // The screen's own view of the sale it closed and the value agree.
    EXPECT_EQ(valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id)).toInt(),
              lida->cabecalho.numero);
    EXPECT_FALSE(lida->cabecalho.informacaoComplementar.contains(QLatin1String("Número Tavil Store")));
}

// The items rung up by keys are the open sale's items as values, each as the product's registration and the
// line typed make it; the recording writes them and the sale read back has each one's own fields.
TEST_F(FechamentoNaSefaz, TheItemsRungUpAreTheOpenSalesValueAndAreReadBackAsRecorded)
{
    ASSERT_TRUE(criaELiga());
    emitente();
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    const std::vector<TLinhaDigitada> linhas = {{123, 1, 4}, {124, 3, 5}, {125, 1, 6}};
    digita(QStringLiteral("78900000123"));
    digita(QStringLiteral("3*124"));
    digita(QStringLiteral("125"));

    std::vector<tavil::pos::TItemVendaPdv> esperados;
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        const TLinhaDigitada &l = linhas[n];
        tavil::pos::TItemVendaPdv a;
        a.numero = int(n) + 1;
        a.idIdentificador = a.aberto.idEstoque = l.produto;
        a.quantidade = Currency::fromDouble(l.quantidade);
        a.unitario = Currency::fromDouble(l.preco);
        a.unidade = QStringLiteral("UN");
        a.aberto.cst = QStringLiteral("000");
        a.aberto.codigoBarras = QStringLiteral("00078900000%1").arg(l.produto);
        a.aberto.descricao = QStringLiteral("PRODUTO %1").arg(l.produto);
        a.aberto.controlaLocais = QStringLiteral("N"); // the product keeps no stock locations
        a.aberto.medidaCupom = a.unidade;
        a.aberto.descricaoCupom = a.aberto.descricao;
        esperados.push_back(a);
    }
    const tavil::pos::TItensVendaAberta &abertos = registro->venda()->gravacao().Aberta.itens;
    EXPECT_EQ(abertos.linhas, esperados);
    EXPECT_EQ(registro->venda()->SubTotal(), Currency(25));

    pago = 50;
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    ASSERT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const int id = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    const std::optional<TDadosVendaPdv> lida = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(lida.has_value());
    ASSERT_EQ(lida->itens.size(), esperados.size());
    for (std::size_t n = 0; n < esperados.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const TItemVendaPdv &a = esperados[n];
        const TItemVendaPdv &g = lida->itens[n];
        EXPECT_EQ(g.numero, a.numero);
        EXPECT_EQ(g.idIdentificador, a.idIdentificador);
        EXPECT_EQ(g.quantidade, a.quantidade);
        EXPECT_EQ(g.unidade, a.unidade);
        EXPECT_EQ(g.unitario, a.unitario);
        EXPECT_EQ(g.total, a.TotalBruto());
        EXPECT_EQ(g.DescontoTotal(), a.DescontoTotal());
        EXPECT_EQ(g.custo, a.custo);
        EXPECT_EQ(g.cf, a.cf);
        EXPECT_EQ(g.csosn, a.csosn);
        EXPECT_EQ(g.referencia, a.referencia);
        EXPECT_EQ(g.cfop, QStringLiteral("5102")); // the product names none
        EXPECT_EQ(g.lotes, a.lotes);
        EXPECT_EQ(g.seriais, a.seriais);
        ASSERT_TRUE(g.icms.has_value());
        EXPECT_EQ(g.icms->cst, a.aberto.cst);
        EXPECT_EQ(g.aberto, tavil::pos::TAbertoItemVendaPdv()); // what only the open sale keeps
    }
}

// The sale screen over a sales order of two lines of the screen's products (2 x 4,00 and 1 x 5,00).
class PedidoFechadoNaSefaz : public FechamentoNaSefaz
{
protected:
    void maisProdutos() override
    {
        FechamentoNaSefaz::maisProdutos();
        test::TestDatabase::instance().emptyTables(
            {"TB_PED_VENDA_SERIAL", "TB_PED_VENDA_LOTE", "TB_PED_VENDA_PARCELAS", "TB_PED_VENDA_ITEM",
             "TB_PED_VENDA_NOME", "TB_PED_VENDA_CADASTRO", "TB_PEDIDO_VENDA"});
        for (const char *sql : {"insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, "
                                "ID_STATUS, DT_PEDIDO) "
                                "values (140, 4, 0, 0, 1, current_date)",
                                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, "
                                "QTD_ITEM, VLR_UNIT, VLR_DESC, "
                                "VLR_TOTAL, TIPO_ITEM) values (41, 140, 123, 2, 4, 0, 8, 0)",
                                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, "
                                "QTD_ITEM, VLR_UNIT, VLR_DESC, "
                                "VLR_TOTAL, TIPO_ITEM) values (42, 140, 124, 1, 5, 0, 5, 0)"})
            executa(QString::fromUtf8(sql));
    }
};

// Insert, "Pedido Orçamento", the order by its number: the open sale holds the order as a value (its id
// and total) and nothing else imported; closed in cash, the order is marked delivered, the recorded items
// point at the order's lines and the document's text names the order.
TEST_F(PedidoFechadoNaSefaz, TheImportedOrderIsAValueOfTheOpenSaleAndTheRecordedOneNamesIt)
{
    // The chooser: Enter on its first panel, "Pedido Orçamento".
    modal = [](QDialog &d) {
        d.show();
        QApplication::setActiveWindow(&d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    };
    ASSERT_TRUE(criaELiga());
    emitente();
    hook->answers = {platform::AnswerNo,   // no cash-opening receipt
                     platform::AnswerYes}; // "Deseja importar o pedido de venda nº 140 ...?"
    // The order window: the number typed, Enter to search and Enter on the order found.
    int encontrados = -1;
    dialogo = [&encontrados](QDialog &d) {
        auto *numero = d.findChild<QLineEdit *>(QStringLiteral("edtNumero"));
        auto *grade = d.findChild<QTableWidget *>(QStringLiteral("dbgDavs"));
        if (!numero || !grade) {
            ADD_FAILURE() << qPrintable(d.objectName()) << " is not the order window";
            return int(QDialog::Rejected);
        }
        d.show();
        QApplication::setActiveWindow(&d);
        numero->setText(QStringLiteral("140"));
        QTest::keyClick(numero, Qt::Key_Return);
        encontrados = grade->rowCount();
        if (encontrados > 0)
            QTest::keyClick(grade, Qt::Key_Return);
        return d.result();
    };
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(encontrados, 1);
    ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("13,00"));

    tavil::pos::TDocumentosImportadosVenda importados;
    importados.pedidos = {{140, Currency(13)}};
    EXPECT_EQ(registro->venda()->gravacao().Aberta.importados, importados);

    // 20,00 in cash for the 13,00.
    pago = 20;
    dialogo = nullptr;
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    ASSERT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));

    // The sale recorded is the one whose item came from the order's first line.
    const std::optional<TDadosVendaPdv> lida = tavil::pos::LeVenda(
        conexao(),
        valor(QStringLiteral("select I.ID_NFVENDA from TB_NFV_ITEM I join TB_PED_VENDA_NFVENDA P on "
                             "P.ID_NFVITEM = I.ID_NFVITEM where P.ID_ITEMPED = 41"))
            .toInt());
    ASSERT_TRUE(lida.has_value());
    ASSERT_EQ(lida->itens.size(), 2u);
    EXPECT_EQ(lida->itens[0].idIdentificador, 123);
    EXPECT_EQ(lida->itens[0].quantidade, Currency(2));
    EXPECT_EQ(lida->itens[0].idItemPedido, 41);
    EXPECT_EQ(lida->itens[1].idIdentificador, 124);
    EXPECT_EQ(lida->itens[1].idItemPedido, 42);
    EXPECT_EQ(lida->TotalVenda(), Currency(13));
    EXPECT_EQ(lida->cabecalho.troco, Currency(7));
    EXPECT_TRUE(lida->cabecalho.informacaoComplementar.contains(QLatin1String("DAV0000000140")))
        << qPrintable(lida->cabecalho.informacaoComplementar);
    EXPECT_EQ(valor(QStringLiteral("select ID_STATUS || ENTREGA from TB_PEDIDO_VENDA where ID_PEDIDO = 140")),
              QStringLiteral("9S"));
    // The closed sale leaves the screen with no sale, so nothing imported is carried into the next.
    EXPECT_FALSE(tela->bCupomAberto);
}

// A sale that does not exist reads as none.
TEST(LeVenda, ASaleThatWasNeverRecordedReadsAsNone)
{
    EXPECT_FALSE(tavil::pos::LeVenda(estacao_teste::conexao(), 987654).has_value());
}

} // namespace

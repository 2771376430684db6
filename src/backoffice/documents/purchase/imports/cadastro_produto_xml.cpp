/*
 * Turns a line of a supplier's invoice XML into a new product or service record and links the line
 * to it. CadastraProdutoXML checks a copy of the line, starts from NovoProduto, fills the record
 * from the line and, when the tax service is off, from the TB_CFOP_CST rule that
 * RegraCFOPProdutoXml picks, then saves through GravaProduto. The copy goes back into the model
 * only after a successful save, so a refused line stays as it was. CadastraTodosProdutosXML
 * repeats this for the lines whose SITUACAO is not 3, without the similar-product question.
 */
#include "backoffice/documents/purchase/imports/cadastro_produto_xml.h"

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/product_writer.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_checks.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

namespace {

// The literal an NF-e carries in place of a bar code when the goods have none; it is not empty, so
// it needs a test of its own.
const QString kSemGtin = QStringLiteral("SEM GTIN");

// Trimming makes a column of blanks come out empty, which the isEmpty() tests on the rule's CSTs
// rely on.
QString texto(const Query &q, const char *campo)
{
    return q.field(QString::fromLatin1(campo)).asString().trimmed();
}

// Keeps a null column apart from a stored zero; RegraCFOPProdutoXml treats the two differently for
// PIS and COFINS.
std::optional<Currency> valorOpcional(const Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    if (f.isNull())
        return std::nullopt;
    return f.asCurrency();
}

// The converter of an active unit; nothing when the unit is not an active one.
std::optional<Currency> conversorUnidade(platform::db::Connection &conexao, const QString &unidade)
{
    if (unidade.isEmpty())
        return std::nullopt;
    Query q(conexao, QStringLiteral("select CONVERSOR from TB_UNI_MEDIDA where UNIDADE = :U and "
                                    "coalesce(STATUS, 'A') = 'A'"));
    q.param(QStringLiteral("U")).setString(unidade);
    q.open();
    if (q.eof())
        return std::nullopt;
    // An active unit with no converter counts as 1, so it is handled as a plain unit and not as an
    // unknown one.
    return q.field(0).isNull() ? Currency(1) : q.field(0).asCurrency();
}

bool codigoTributavel(const QString &ceanTrib)
{
    return !ceanTrib.trimmed().isEmpty() && ceanTrib.trimmed() != kSemGtin;
}

// The bar code the product takes: the taxable unit's code for a unit with a converter other than 1.
QString codigoParaProduto(const TItemXmlCompra &item, const std::optional<Currency> &conversor)
{
    // A box of 12 (converter 12) is registered by the single unit, so it takes CEAN_TRIB. With
    // converter 1, an unknown unit or no usable CEAN_TRIB, the code is CEAN.
    if (conversor && *conversor != Currency(1) && codigoTributavel(item.CEAN_TRIB))
        return item.CEAN_TRIB.trimmed();
    return item.CEAN.trimmed();
}

// There is no status filter: a code held by an inactive product is in use too. An empty code never
// is.
bool codigoBarrasEmUso(platform::db::Connection &conexao, const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    Query q(conexao, QStringLiteral("select first 1 1 from TB_EST_PRODUTO where COD_BARRA = :C"));
    q.param(QStringLiteral("C")).setString(codigo);
    q.open();
    return !q.eof();
}

// The main error takes precedence and gives a fixed text; a line error carries the system's
// message along. Empty when neither is set, and the caller then skips this message.
QString mensagemFalha(const TResultadoGravacao &r)
{
    if (!r.erroPrincipal.isEmpty())
        return QStringLiteral("Não foi possível incluir o produto.");
    if (!r.erroLinha.isEmpty())
        return QStringLiteral(
                   "Ocorreu uma situação inesperada ao incluir o produto \rMensagem do sistema: \r") +
               r.erroLinha;
    return QString();
}

} // namespace

// One matching test is enough: bar code, NCM or the whole description regardless of case. The
// coalesce guards keep an empty code or NCM argument from matching products whose own is blank.
// The left join keeps stock entries without a TB_EST_PRODUTO row, which only the description can
// match. Of several matches, one with a bar code is returned before one without.
std::optional<TProdutoSemelhanteXml> ProdutoSemelhanteXml(platform::db::Connection &conexao,
                                                          const QString &codigo1, const QString &codigo2,
                                                          const QString &ncm, const QString &descricao)
{
    // The columns of V_ESTOQUE with the product's NCM; the status test binds to the bar-code test only.
    Query q(conexao,
            QStringLiteral("select first 1 E.DESCRICAO, P.COD_NCM, E.UNI_MEDIDA, P.COD_BARRA "
                           "from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                           "where (E.STATUS = 'A' and coalesce(P.COD_BARRA, '') <> '' "
                           "and (P.COD_BARRA = :C1 or P.COD_BARRA = :C2)) "
                           "or (coalesce(P.COD_NCM, '') <> '' and P.COD_NCM = :NCM) "
                           "or (upper(E.DESCRICAO) = :DESCRICAO) "
                           "order by P.COD_BARRA desc nulls last, P.COD_NCM desc nulls last"));
    q.param(QStringLiteral("C1")).setString(codigo1);
    q.param(QStringLiteral("C2")).setString(codigo2);
    q.param(QStringLiteral("NCM")).setString(ncm);
    q.param(QStringLiteral("DESCRICAO")).setString(descricao.toUpper());
    q.open();
    if (q.eof())
        return std::nullopt;
    return TProdutoSemelhanteXml{texto(q, "DESCRICAO"), texto(q, "COD_NCM"), texto(q, "UNI_MEDIDA"),
                                 texto(q, "COD_BARRA")};
}

std::optional<TRegraCFOPXml> RegraCFOPProdutoXml(platform::db::Connection &conexao,
                                                 const TItemXmlCompra &item)
{
    // Each condition is added only when the line has the value, and its parameters are set further
    // down under the same test. The two tests must change together, or a parameter is set that the
    // SQL lacks, or the reverse.
    QString sql = QStringLiteral("select first 1 * from TB_CFOP_CST where CFOP = :CFOP");
    const QString cst = item.CST.trimmed();
    const QString csosn = item.CSOSN.trimmed();
    const QString ncm = item.NCM.trimmed();
    // For CST 060, a rule marked 'I' must hold 060 itself, while one marked 'A' matches on 60
    // alone, so 160 fits too. A rule with a blank CST fits any line.
    if (!cst.isEmpty())
        sql += QStringLiteral(" and ((CST = :CST and IGNORARPRICST = 'I') or (substring(CST from 2 for 2) = "
                              ":CST_SEM_ORIGEM and IGNORARPRICST = 'A') or coalesce(CST, '') = '')");
    if (!csosn.isEmpty())
        sql += QStringLiteral(" and (CSOSN = :CSOSN or coalesce(CSOSN, '') = '')");
    // A line with no ICMS rate adds no rate condition, so rules of any rate remain candidates.
    if (item.POR_ICMS > Currency())
        sql += QStringLiteral(" and (TAXA_ICMS = :TAXA or TAXA_ICMS is null)");
    // NCM 22030000 is tried as 22030000, 220300 and 2203; rules with no NCM are accepted as well.
    if (!ncm.isEmpty())
        sql += QStringLiteral(" and (NCM starting with :NCM or NCM starting with :NCM6 or NCM starting with "
                              ":NCM4 or coalesce(NCM, '') = '')");
    // Blank and null values sort last in descending order, so a rule that names a CST, rate or
    // CSOSN comes before the general one that leaves it open. Only the first row is read.
    sql += QStringLiteral(" order by CFOP, CST desc, TAXA_ICMS desc, CSOSN desc");
    Query q(conexao, sql);
    q.param(QStringLiteral("CFOP")).setString(item.CFOP);
    if (!cst.isEmpty()) {
        q.param(QStringLiteral("CST")).setString(cst);
        q.param(QStringLiteral("CST_SEM_ORIGEM")).setString(cst.mid(1, 2));
    }
    if (!csosn.isEmpty())
        q.param(QStringLiteral("CSOSN")).setString(csosn);
    if (item.POR_ICMS > Currency())
        q.param(QStringLiteral("TAXA")).setCurrency(item.POR_ICMS);
    if (!ncm.isEmpty()) {
        q.param(QStringLiteral("NCM")).setString(ncm);
        q.param(QStringLiteral("NCM6")).setString(ncm.left(6));
        q.param(QStringLiteral("NCM4")).setString(ncm.left(4));
    }
    q.open();
    if (q.eof())
        return std::nullopt;
    TRegraCFOPXml r;
    r.CFOP_NFE = texto(q, "CFOP_NFE");
    r.CFOP_NFCE = texto(q, "CFOP_NFCE");
    r.CST_NFE = texto(q, "CST_NFE");
    r.CST_NFCE = texto(q, "CST_NFCE");
    r.CSOSN_NFE = texto(q, "CSOSN_NFE");
    r.CSOSN_NFCE = texto(q, "CSOSN_NFCE");
    r.TAXA_ICMS_NFE = texto(q, "TAXA_ICMS_NFE");
    r.TAXA_ICMS_NFCE = texto(q, "TAXA_ICMS_NFCE");
    r.CST_PIS = texto(q, "CST_PIS");
    r.CST_COFINS = texto(q, "CST_COFINS");
    r.CST_IPI = texto(q, "CST_IPI");
    r.CENQ = texto(q, "CENQ");
    r.PIS = valorOpcional(q, "PIS");
    r.COFINS = valorOpcional(q, "COFINS");
    // A rule that names a PIS or COFINS CST but no rate means zero; without a CST the rate stays
    // unset.
    if (!r.PIS && !r.CST_PIS.isEmpty())
        r.PIS = Currency();
    if (!r.COFINS && !r.CST_COFINS.isEmpty())
        r.COFINS = Currency();
    r.MVA = q.field("MVA").asCurrency();
    return r;
}

QString PerguntaProdutoSemelhante(const TProdutoSemelhanteXml &p, bool desconsiderarEAN)
{
    QString t = QStringLiteral("Já existe um produto semelhante cadastrado: \r") + p.descricao +
                QStringLiteral("\rNCM: ") + p.ncm + QStringLiteral("\rUnidade Medida: ") + p.unidade +
                QStringLiteral("\r");
    if (!desconsiderarEAN)
        t += QStringLiteral("Código de barras: ") + p.codBarra + QStringLiteral("\r");
    return t + QStringLiteral("\rDeseja incluir mesmo assim?");
}

bool CadastraProdutoXML(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha,
                        bool perguntaSemelhante, const TOpcoesCadastroXml &opcoes)
{
    // A line number outside the list is refused without a message.
    if (linha < 0 || linha >= modelo.CDSITEM.size())
        return false;
    TItemXmlCompra item = modelo.CDSITEM.at(linha); // written back only when everything was stored
    const bool servico = !item.LIST_SERV.isEmpty();
    const auto conversor = conversorUnidade(conexao, item.UNI_MEDIDA);

    // The NCM is passed empty, so only the bar code and the description can find a similar
    // product; when bar codes are ignored, the description alone. Services are not compared. Any
    // answer but yes leaves the line unregistered.
    if (perguntaSemelhante && !servico) {
        const QString codigo = opcoes.desconsiderarEAN ? QString() : codigoParaProduto(item, conversor);
        if (const auto p =
                ProdutoSemelhanteXml(conexao, codigo, codigo, QString(), item.DESCRICAO_FORNECEDOR);
            p && shared::CaixaMensagem(PerguntaProdutoSemelhante(*p, opcoes.desconsiderarEAN),
                                       QStringLiteral("Atenção"),
                                       platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return false;
    }
    if (!shared::ValidaCaracteresTexto(item.DESCRICAO_FORNECEDOR)) {
        shared::MostraMensagem(QStringLiteral("Caracteres inválidos encontrados.\rVerifique."),
                               MessageKind::Warning);
        return false;
    }
    if (!servico && !opcoes.desconsiderarEAN && codigoBarrasEmUso(conexao, item.CEAN.trimmed())) {
        shared::MostraMensagem(QStringLiteral("Código de barras já cadastrado para outro produto."),
                               MessageKind::Warning);
        return false;
    }

    const TParametrosProduto parametros = LeParametrosProduto(conexao);
    TCadastroProduto c = NovoProduto(conexao, parametros.casasDecimaisPreco, parametros.simplesNacional,
                                     opcoes.usaServicoTributario);
    auto &e = c.estoque;
    const QString descricao = item.DESCRICAO_FORNECEDOR.trimmed();
    e.descricao = descricao.left(50).trimmed();
    // The product is kept in single units when the line's unit converts: a box of 12 becomes UN,
    // while the line keeps its own unit. A unit that is not active turns both the product and the
    // line into UN.
    if (conversor)
        e.uniMedida = *conversor != Currency(1) ? QStringLiteral("UN") : item.UNI_MEDIDA;
    else
        e.uniMedida = item.UNI_MEDIDA = QStringLiteral("UN");
    e.idTipoItem = servico ? kTipoItemServico : 0;
    e.observacao = QStringLiteral("Cadastro incluído automaticamente, através de arquivo XML (NFe). Nota "
                                  "fiscal/Série: ") +
                   modelo.Tela.EditNumero + QLatin1Char('/') + modelo.Tela.EditSerie;
    e.prcVenda.reset();
    // Only the rule's values: nothing of the reference product a new product would copy.
    e.idCti.clear();
    e.idCtiCfe.clear();
    e.idCtiPart.clear();
    e.idCtiFcp.clear();
    e.cfop.clear();
    e.cfopNf.clear();
    e.cstPis.clear();
    e.cstCofins.clear();
    e.pis.reset();
    e.cofins.reset();
    std::optional<TRegraCFOPXml> regra;
    // With the tax service on, no rule is read and the fiscal fields cleared above stay empty.
    if (!opcoes.usaServicoTributario)
        regra = RegraCFOPProdutoXml(conexao, item);
    if (regra) {
        e.idCti = regra->TAXA_ICMS_NFE;
        e.idCtiCfe = regra->TAXA_ICMS_NFCE;
        e.cfop = regra->CFOP_NFCE;
        e.cfopNf = regra->CFOP_NFE;
        e.cstPis = regra->CST_PIS;
        e.cstCofins = regra->CST_COFINS;
        e.pis = regra->PIS;
        e.cofins = regra->COFINS;
    }
    if (item.ALIQ_ST_DEST > Currency())
        e.aliqInterna = item.ALIQ_ST_DEST;
    // The parameter may be written with a comma: 35,5 is read as 35.5. Text that is no number,
    // zero or a negative value leaves the margin NovoProduto gave.
    Currency margem;
    if (Currency::tryParse(
            shared::LeParametro(conexao, QStringLiteral("MARGEM_LB_PADRAO")).replace(u',', u'.'), &margem) &&
        margem > Currency())
        e.margemLb = margem;

    // Declared outside the branch because the list filled after the save needs it too.
    QString codBarra;
    if (servico) {
        c.itens.clear();
        c.servico.codLst = item.LIST_SERV;
    } else {
        // Relies on NovoProduto leaving at least one line in itens. The line is reset first, so it
        // carries only what is set below.
        TItemProduto &p = c.itens.front();
        p = TItemProduto{};
        p.estado = EstadoLinha::Incluida;
        if (opcoes.usaServicoTributario) {
            p.consultarImendes = QStringLiteral("S");
            p.refeicaoImendes = QStringLiteral("N");
        }
        if (!opcoes.desconsiderarEAN)
            codBarra = codigoParaProduto(item, conversor);
        // A code that fails the check is dropped and the product is registered without one.
        if (!shared::ValidaCodigoBarras(codBarra))
            codBarra.clear();
        p.codBarra = codBarra;
        p.codNcm = item.NCM;
        p.codCest = item.COD_CEST;
        if (regra) {
            p.cst = regra->CST_NFE;
            p.cstCfe = regra->CST_NFCE;
            p.csosn = regra->CSOSN_NFE;
            p.csosnCfe = regra->CSOSN_NFCE;
            p.cstIpi = regra->CST_IPI;
            p.cenq = regra->CENQ;
            p.mva = regra->MVA;
        }
        // A product registered without a CST (a Simples store's) takes the goods' origin the supplier's
        // document declares (its orig, in the CST's first digit or beside the CSOSN of a Simples
        // supplier); one with a CST has the origin its CST carries.
        QString origem = item.ORIGEM.trimmed();
        // Used only when the document gives no separate origin: CST 160 yields 1, while a
        // two-digit CST has no origin digit and yields nothing.
        if (origem.isEmpty() && item.CST.trimmed().size() == 3)
            origem = item.CST.trimmed().left(1);
        if (p.cst.trimmed().isEmpty() && origem.size() == 1 && origem.at(0) >= QLatin1Char('0') &&
            origem.at(0) <= QLatin1Char('8'))
            p.origem = origem;
        // Continues the description cut at 50 characters: of 70, the last 20 go here; whatever
        // lies beyond 80 is dropped.
        p.descCmpl = descricao.mid(50, 30).trimmed();
        // Batches are tied to the line by the supplier's product code; batch control at sale needs
        // both a batch in the document and the option.
        bool temLote = false;
        for (const auto &l : modelo.cdsLotes)
            temLote = temLote || l.CPROD == item.CPROD;
        p.controlaLoteVenda =
            temLote && opcoes.controlarLoteVenda ? QStringLiteral("S") : QStringLiteral("N");
        if (item.COD_ANP >= 1)
            p.anp = QString::number(item.COD_ANP);
        if (!item.desc_anp.isEmpty()) {
            TDadosCombustivel comb;
            comb.descricaoAnp = item.desc_anp;
            comb.qtdTributavel = Currency(1);
            p.combustivel = comb;
        }
    }

    TContextoGravacaoProduto ctx;
    ctx.conexao = &conexao;
    ctx.idFuncionario = shared::CodigoFuncionarioLogado;
    ctx.build = shared::VersaoBuildAtual();
    ctx.origem = OrigemGravacao::SemSair;
    ctx.casasDecimaisPreco = parametros.casasDecimaisPreco;
    ctx.casasDecimaisQtde = parametros.casasDecimaisQtde;
    ctx.multiEmpresaEstoque = parametros.multiEmpresaEstoque;
    ctx.etapasComplementares.push_back(EtapaEmbalagensECombustivel());
    if (servico) {
        const Currency aliquota = item.ALIQ_ISS;
        // The ISS rate is written by an extra step on the transaction it is handed, not one of its
        // own. It uses the service's identifier when already set, otherwise the one passed in.
        ctx.etapasComplementares.push_back([aliquota](platform::db::Transaction &tr,
                                                      const TCadastroProduto &cadastro, int idIdentificador) {
            Query q(tr.connection(),
                    QStringLiteral("update TB_EST_SERVICO set ISS_ALIQ = :ALIQ where ID_IDENTIFICADOR = :ID"),
                    &tr);
            q.param(QStringLiteral("ALIQ")).setCurrency(aliquota);
            q.param(QStringLiteral("ID"))
                .setInteger(cadastro.servico.idIdentificador > 0 ? cadastro.servico.idIdentificador
                                                                 : idIdentificador);
            q.execute();
        });
    }
    const TResultadoGravacao r = GravaProduto(c, ctx);
    if (!r.sucesso) {
        // The specific message, if there is one, is shown before the general failure message,
        // which always follows. An error report is sent only for a line error without a main
        // error.
        if (const QString m = mensagemFalha(r); !m.isEmpty()) {
            // A goods row the database refused is also reported: nothing in the document explains it.
            if (r.erroPrincipal.isEmpty())
                shared::EnviaRelatorioErro(m, QStringLiteral("error"), &conexao);
            shared::MostraMensagem(m, MessageKind::Information);
        }
        shared::MostraMensagem(MensagemFalhaGravacao(), MessageKind::Information);
        return false;
    }
    const int idIdentificador = servico ? c.servico.idIdentificador : c.itens.front().idIdentificador;
    if (opcoes.usaServicoTributario && !servico)
        modelo.cdsProdutosSanear.append({idIdentificador, e.descricao, codBarra});

    // VinculaItemCadastrado(3)
    item.ID_IDENTIFICADOR = idIdentificador;
    item.ID_ESTOQUE = c.estoque.idEstoque;
    item.DESCRICAO_ESTOQUE = item.DESCRICAO_FORNECEDOR;
    // CadastraTodosProdutosXML passes over lines with 3, so a later run does not register this one
    // again.
    item.SITUACAO = 3;
    item.CONTROLA_LOCAIS = QStringLiteral("N");
    // Replaces the whole line, including a unit changed to UN above.
    modelo.CDSITEM[linha] = item;
    modelo.VinculaLotesItem(item.CPROD, item.NITEM_XML, idIdentificador);
    // The pointer is optional and the flag is only ever raised, so one flag can serve a whole run;
    // the caller must set its starting value.
    if (opcoes.produtosCadastrados)
        *opcoes.produtosCadastrados = true;
    return true;
}

// A refused line shows its own messages and does not stop the rest. The result counts only the
// lines registered in this call, not those already at 3.
int CadastraTodosProdutosXML(platform::db::Connection &conexao, TModeloXmlCompra &modelo,
                             const TOpcoesCadastroXml &opcoes)
{
    int n = 0;
    for (int i = 0; i < modelo.CDSITEM.size(); ++i)
        if (modelo.CDSITEM.at(i).SITUACAO != 3 && CadastraProdutoXML(conexao, modelo, i, false, opcoes))
            ++n;
    return n;
}

} // namespace tavil::backoffice

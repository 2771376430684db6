/*
 * Exercises the conversion between INI text and the TNFe tree in both directions. The value
 * helpers and the TNFeIniTexto store are tested first, then LerNFeIni filling a tree from text or
 * a file, then GerarNFeIni turning a tree into text, and finally parameterised round trips that
 * chain the two. Reader tests mostly go through ler, which starts from a blank tree, while erroDe
 * turns an exception into a comparable string and secoes reduces written text to its section
 * names. The last test follows component settings through ConfigNFeIni into the reader's defaults.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/nfe/ini/nfe_ini.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "fiscal/nfe/nfe_componente.h"
#include "nfe_ini_documentos.h"
#include "platform/core/convert_error.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::platform::EConvertError;
using tavil::platform::TDateTime;

namespace {

// Starts from a new TNFe on each call, because LerNFeIni fills the tree it is given in place. If
// reading throws, the partial tree is lost with the exception, so a test that needs it must call
// LerNFeIni directly.
TNFe ler(const QString &texto, const TConfigNFeIni &config = {})
{
    TNFe n;
    LerNFeIni(n, texto, config);
    return n;
}

// An empty result means that f raised neither of the two exception types. Conversion failures get
// the prefix "conversão: ", so a test can tell them from document errors without depending on the
// rest of the message. Other exception types pass through and fail the test.
QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EFscException &e) {
        return e.mensagem();
    } catch (const EConvertError &e) {
        return QStringLiteral("conversão: ") + e.message();
    }
    return {};
}

// Keeps the order and any repeated names, so comparing the list also checks section order.
// Splitting is on CRLF alone: headers separated by a bare LF would not be found. For "[Total]", 7
// characters, mid(1, 5) yields "Total".
QStringList secoes(const QString &texto)
{
    QStringList r;
    for (const QString &linha : texto.split(QStringLiteral("\r\n")))
        if (linha.startsWith(u'['))
            r << linha.mid(1, linha.size() - 2);
    return r;
}

// --- value forms and layout --------------------------------------------------------------------------

TEST(NFeIniValores, DecimaisComVirgulaOuPonto)
{
    // When both separators appear, the last one marks the decimals and the other is grouping, so
    // both spellings give 1234.5. Text that is not a number gives the supplied default, 7 here,
    // instead of an error.
    EXPECT_DOUBLE_EQ(IniDouble(QStringLiteral("1.234,5"), 0), 1234.5);
    EXPECT_DOUBLE_EQ(IniDouble(QStringLiteral("1,234.5"), 0), 1234.5);
    EXPECT_DOUBLE_EQ(IniDouble(QStringLiteral(" 4.00 "), 0), 4.0);
    EXPECT_DOUBLE_EQ(IniDouble(QStringLiteral("abc"), 7), 7);
    // Currency keeps four decimals as an integer scaled by 10000, so 0,123456 is rounded up to
    // 0.1235, raw 1235. In the same scale raw 15000 is 1.5, written with a comma and no trailing
    // zeros.
    EXPECT_EQ(IniDecimal(QStringLiteral("0,123456"), Currency()), Currency::fromRaw(1235));
    EXPECT_EQ(IniTextoDecimal(4.0), QStringLiteral("4"));
    EXPECT_EQ(IniTextoDecimal(Currency::fromRaw(15000)), QStringLiteral("1,5"));
    EXPECT_EQ(IniTextoDecimal(Currency()), QStringLiteral("0"));
}

TEST(NFeIniValores, DatasEDataHoras)
{
    // The zone suffix is dropped, not applied: 10:00 at -03:00 stays 10:00. Dashes and dots are
    // accepted as date separators, and seconds may be missing.
    EXPECT_EQ(IniData(QStringLiteral("31-12-2023 10:00:00-03:00")),
              TDateTime::fromDateTime(QDate(2023, 12, 31), QTime(10, 0)));
    EXPECT_EQ(IniData(QStringLiteral("01.02.2024 08:30Z")),
              TDateTime::fromDateTime(QDate(2024, 2, 1), QTime(8, 30)));
    // "0" and empty text both mean no date, whereas an impossible date throws, so bad input is not
    // mistaken for an absent value.
    EXPECT_TRUE(IniData(QStringLiteral("0")).isZero());
    EXPECT_TRUE(IniData(QString()).isZero());
    EXPECT_THROW(IniData(QStringLiteral("2023-13-45")), EConvertError);
    EXPECT_THROW(IniData(QStringLiteral("31/02/2024")), EConvertError);
    // The zero TDateTime is day 0 of its calendar, 30/12/1899, and is written as that date rather
    // than as empty text.
    EXPECT_EQ(IniTextoData(TDateTime()), QStringLiteral("30/12/1899"));
    // At midnight the time part is left out; the Fixa variant below keeps 00:00:00.
    EXPECT_EQ(IniTextoDataHora(TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(0, 0))),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(IniTextoDataHora(TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
              QStringLiteral("05/03/2024 09:07:03"));
    EXPECT_EQ(IniTextoDataHoraFixa(TDateTime()), QStringLiteral("30/12/1899 00:00:00"));
    EXPECT_EQ(IniContador(3, 3), QStringLiteral("003"));
    // The width is a limit as well as a padding: 1000 at width 3 keeps its first three digits,
    // "100".
    EXPECT_EQ(IniContador(1000, 3), QStringLiteral("100"));
}

TEST(NFeIniTexto, LayoutDoTexto)
{
    // One text covers the parsing rules: names ignore case, blanks around names and values are
    // trimmed, a line splits at its first "=", and the first of two equal keys wins. The later
    // [GRUPO] adds to the earlier [Grupo] instead of replacing it, which is why aspas is found
    // beside nome. Quotes stay part of the value.
    const TNFeIniTexto ini(QStringLiteral("chave=antes\r\n"
                                          " [Grupo] \n"
                                          "; comentário\n"
                                          "  Nome  =  valor com = dentro  \n"
                                          "nome=segunda\n"
                                          "vazia=\n"
                                          "sem igual\n"
                                          "[Outro]\n"
                                          "x=1\n"
                                          "[GRUPO]\n"
                                          "Aspas=\"com aspas\"\n"));
    EXPECT_EQ(ini.Ler(QStringLiteral("grupo"), QStringLiteral("NOME")), QStringLiteral("valor com = dentro"));
    EXPECT_EQ(ini.Ler(QStringLiteral("Grupo"), QStringLiteral("aspas")), QStringLiteral("\"com aspas\""));
    EXPECT_TRUE(ini.ChaveExiste(QStringLiteral("Grupo"), QStringLiteral("vazia")));
    // A key that is present but empty returns empty text; the default is only for a missing key.
    // The reader's choice between alternative key names depends on this distinction.
    EXPECT_EQ(ini.Ler(QStringLiteral("Grupo"), QStringLiteral("vazia"), QStringLiteral("padrão")), QString());
    EXPECT_EQ(ini.Ler(QStringLiteral("Grupo"), QStringLiteral("falta"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));
    // A key placed before the first header does not fall into the section that follows, and a line
    // without "=" creates no key.
    EXPECT_FALSE(ini.ChaveExiste(QStringLiteral("Grupo"), QStringLiteral("chave")));
    EXPECT_FALSE(ini.ChaveExiste(QStringLiteral("Grupo"), QStringLiteral("sem igual")));

    TNFeIniTexto escrito;
    escrito.Escrever(QStringLiteral("B"), QStringLiteral("k1"), QStringLiteral("1"));
    escrito.Escrever(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    // Writing to "b"/"K1" replaces the value under "B"/"k1" and keeps the first spelling and
    // position. Sections therefore come out in order of first use, B before A, with k1 holding 3.
    escrito.Escrever(QStringLiteral("b"), QStringLiteral("K1"), QStringLiteral("3"));
    escrito.Escrever(QStringLiteral("B"), QStringLiteral("k2"), QString());
    EXPECT_EQ(escrito.Texto(), QStringLiteral("[B]\r\nk1=3\r\nk2=\r\n[A]\r\nk=2\r\n"));
}

// --- reader ------------------------------------------------------------------------------------------

TEST(NFeIniLeitor, NomesSemCaixaChavePresenteVenceEPadroes)
{
    TConfigNFeIni config;
    config.FormaEmissaoCodigo = 9;
    config.Ambiente = TfscTipoAmbiente::taProducao;
    // Keys missing from the text take defaults: model 65, series 1 and normal purpose are filled
    // in by the reader, while emission type and environment come from config, where code 9 becomes
    // teOffLine.
    TNFe n = ler(QStringLiteral("[IDENTIFICACAO]\nNATOP=VENDA\n[infNFe]\nVersao=4.00\n"), config);
    EXPECT_EQ(n.Ide.natOp, QStringLiteral("VENDA"));
    EXPECT_EQ(n.Ide.modelo, 65);
    EXPECT_EQ(n.Ide.serie, 1);
    EXPECT_EQ(n.Ide.finNFe, TfscFinalidadeNFe::fnNormal);
    EXPECT_EQ(n.Ide.tpEmis, TfscTipoEmissao::teOffLine);
    EXPECT_EQ(n.Ide.tpAmb, TfscTipoAmbiente::taProducao);
    EXPECT_EQ(n.Ide.verProc, QStringLiteral("FscNFe"));
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.0);
    EXPECT_EQ(n.Det.Count(), 0);

    // The presence of natOp decides, not its content: it is empty, yet the alternative
    // NaturezaOperacao is not consulted. [ide] is accepted in place of [Identificacao].
    n = ler(QStringLiteral("[ide]\nnatOp=\nNaturezaOperacao=VENDA\nModelo=55\n"));
    EXPECT_TRUE(n.Ide.natOp.isEmpty());
    EXPECT_EQ(n.Ide.modelo, 55);
    EXPECT_DOUBLE_EQ(ler(QStringLiteral("[x]\na=1")).infNFe.Versao, 4.0);
}

TEST(NFeIniLeitor, Referencias)
{
    // Numbered sections are read until the first missing number, so with 003 absent the CTe
    // reference in 004 is not reached and two items remain. The second has no Tipo; its keys
    // identify it as a RefNF.
    TNFe n = ler(QStringLiteral("[NFref001]\nTipo=NFe\nrefNFe=35240311222333000181550010000001231102030405\n"
                                "[NFRef002]\nCNPJ=11222333000181\ncUF=35\nModelo=01\nnNF=5\n"
                                "[NFref004]\nTipo=CTe\nrefCTe=X\n"));
    ASSERT_EQ(n.Ide.NFref.Count(), 2);
    EXPECT_EQ(n.Ide.NFref.Items(0).refNFe, QStringLiteral("35240311222333000181550010000001231102030405"));
    EXPECT_EQ(n.Ide.NFref.Items(1).RefNF.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(n.Ide.NFref.Items(1).RefNF.modelo, 1);
    EXPECT_EQ(n.Ide.NFref.Items(1).RefNF.nNF, 5);

    // An unknown Tipo still takes up a position, as an item equal to a blank one, and does not
    // stop the sequence. Without Tipo, the IE key leads to RefNFP.
    n = ler(QStringLiteral("[NFref001]\nTipo=XYZ\n[NFref002]\nIE=123\nCPF=52998224725\n"));
    ASSERT_EQ(n.Ide.NFref.Count(), 2);
    EXPECT_EQ(n.Ide.NFref.Items(0), TNFrefCollectionItem());
    EXPECT_EQ(n.Ide.NFref.Items(1).RefNFP.CNPJCPF, QStringLiteral("52998224725"));
}

TEST(NFeIniLeitor, EmitenteDaUFECodigosDoMunicipio)
{
    // The issuer section also fills identification fields missing from the text: UF SP gives cUF
    // 35, and the issuer's city code becomes cMunFG. The country defaults to 1058, BRASIL.
    TNFe n = ler(QStringLiteral("[Emitente]\nUF=SP\nCidadeCod=3550308\nnro=10\n"));
    EXPECT_EQ(n.Ide.cUF, 35);
    EXPECT_EQ(n.Ide.cMunFG, 3550308);
    EXPECT_EQ(n.Emit.EnderEmit.cMun, 3550308);
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    // An unrecognised UF gives code 0 rather than an error.
    EXPECT_EQ(ler(QStringLiteral("[emit]\nUF=XX\n")).Ide.cUF, 0);
    // A cMunFG given explicitly is kept even when the issuer's city differs.
    n = ler(QStringLiteral("[Identificacao]\ncMunFG=3304557\n[Emitente]\nUF=SP\ncMun=3550308\n"));
    EXPECT_EQ(n.Ide.cMunFG, 3304557);
}

TEST(NFeIniLeitor, PessoasAutorizadasEEscapes)
{
    // The counter may have three digits or two, and one sequence can mix them: 001 is followed by
    // 02. Punctuation is stripped from CNPJ and CPF. An escape takes exactly two hex digits, so
    // \xe3o becomes "ão", while \xZZ is not valid hex and stays as typed.
    TNFe n = ler(QStringLiteral("[autXML001]\nCNPJ=11.222.333/0001-81\n[autXML02]\nCPF=529.982.247-25\n"
                                "[Emitente]\nxNome=Jo\\xe3o \\xZZ\n"));
    ASSERT_EQ(n.autXML.Count(), 2);
    EXPECT_EQ(n.autXML.Items(0).CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(n.autXML.Items(1).CNPJCPF, QStringLiteral("52998224725"));
    EXPECT_EQ(n.Emit.xNome, QStringLiteral("João \\xZZ"));
}

TEST(NFeIniLeitor, ArgumentoTextoOuArquivo)
{
    TNFe n;
    // The argument may be INI text or a file path, and its content decides which. A bracketed
    // section together with "=" counts as INI even inside tags, while markup lacking both, or an
    // empty string, is rejected as invalid. A lone header has no "=", so it is looked up as a file
    // and reported as not found.
    EXPECT_EQ(erroDe([&] { LerNFeIni(n, QStringLiteral("<NFe>[x]=</NFe>")); }), QString());
    EXPECT_EQ(erroDe([&] { LerNFeIni(n, QStringLiteral("<NFe><a/></NFe>")); }),
              QStringLiteral("String INI informada não é válida."));
    EXPECT_EQ(erroDe([&] { LerNFeIni(n, QString()); }), QStringLiteral("String INI informada não é válida."));
    EXPECT_EQ(erroDe([&] { LerNFeIni(n, QStringLiteral("[Identificacao]")); }),
              QStringLiteral("Arquivo: [Identificacao] não encontrado."));
    EXPECT_EQ(erroDe([&] { LerNFeIni(n, QStringLiteral("/nao/existe.ini")); }),
              QStringLiteral("Arquivo: /nao/existe.ini não encontrado."));

    // The folder and the file in it are removed when pasta goes out of scope, also after a failed
    // assertion.
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("nota.ini"));
    QFile arquivo(nome);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // A C++ hex escape absorbs as many hex digits as follow it. The "O" after \xc3 ends the
    // escape; a letter from A to F there would change the byte.
    arquivo.write(QByteArray("[Identificacao]\r\nnatOp=DEVOLU\xc7\xc3O\r\n")); // Windows-1252
    // Closing flushes the buffered bytes to disk, which must happen before LerNFeIni opens the
    // same path.
    arquivo.close();
    TNFe doArquivo;
    LerNFeIni(doArquivo, nome);
    EXPECT_EQ(doArquivo.Ide.natOp, QStringLiteral("DEVOLUÇÃO"));
}

TEST(NFeIniLeitor, Itens)
{
    // Taxable unit, quantity and price are absent, so they are copied from the commercial ones:
    // 1.234,5 gives raw 12345000. The second item counts although its cProd is empty.
    TNFe n = ler(QStringLiteral("[Produto001]\ncProd=A\nuCom=UN\nqCom=1.234,5\nvUnCom=2,5\n"
                                "[det002]\ncProd=\nEAN=\n"
                                "[Produto003]\ncProd=C\n"));
    ASSERT_EQ(n.Det.Count(), 3);
    const TProd &p = n.Det.Items(0).Prod;
    EXPECT_EQ(p.nItem, 1);
    EXPECT_EQ(p.uTrib, QStringLiteral("UN"));
    EXPECT_EQ(p.qTrib, Currency::fromRaw(12345000));
    EXPECT_DOUBLE_EQ(p.vUnTrib, 2.5);
    EXPECT_EQ(p.IndTot, TfscIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(n.Det.Items(1).Prod.nItem, 2);
    EXPECT_TRUE(n.Det.Items(1).Prod.cEAN.isEmpty());
    // A gap ends the item list, so Produto003 is not read after 001.
    EXPECT_EQ(ler(QStringLiteral("[Produto001]\ncProd=A\n[Produto003]\ncProd=C\n")).Det.Count(), 1);
    // A section with only xProd, and no cProd key, does not count as an item.
    EXPECT_EQ(ler(QStringLiteral("[Produto001]\nxProd=A\n")).Det.Count(), 0);
}

TEST(NFeIniLeitor, GruposDoProduto)
{
    // Child sections append their own counter to the parent's: LADI001001003 is item 1, DI 1,
    // addition 3. gCred0011 uses three digits for the item and one for the entry. LADI and adi can
    // alternate within a sequence, and nSeqAdi, not given, follows the position, reaching 3 even
    // though nAdicao changes to 2. For pDevol, the 50 in impostoDevol replaces the 10 in Produto.
    TNFe n = ler(QStringLiteral("[Produto001]\ncProd=A\npDevol=10\n"
                                "[DI001001]\nnDi=123\ndDi=01/02/2024\n"
                                "[LADI001001001]\nnAdicao=1\n[adi001001002]\nNumeroAdicao=1\n"
                                "[LADI001001003]\nnAdicao=2\n"
                                "[detExport001001]\nchNFe=K\n"
                                "[impostoDevol001]\npDevol=50\nvIPIDevol=2\n"
                                "[Combustivel001]\nUFCons=SP\n[CIDE001]\nvCIDE=5\n"
                                "[gCred0011]\ncCredPresumido=X\npCredPresumido=1,5\n"));
    const TDetCollectionItem &d = n.Det.Items(0);
    ASSERT_EQ(d.Prod.DI.Count(), 1);
    ASSERT_EQ(d.Prod.DI.Items(0).adi.Count(), 3);
    EXPECT_EQ(d.Prod.DI.Items(0).adi.Items(2).nSeqAdi, 3);
    ASSERT_EQ(d.Prod.detExport.Count(), 1);
    EXPECT_EQ(d.Prod.detExport.Items(0).chNFe, QStringLiteral("K"));
    EXPECT_EQ(d.pDevol, Currency(50));
    EXPECT_EQ(d.Prod.comb, TComb()); // no cProdANP: the fuel and its sub-sections are not read
    ASSERT_EQ(d.Prod.CredPresumido.Count(), 1);
    EXPECT_EQ(d.Prod.CredPresumido.Items(0).pCredPresumido, Currency::fromRaw(15000));

    EXPECT_TRUE(
        erroDe([] {
            // A whole-number field does not round or truncate: 1,5 in nAdicao is a conversion
            // error.
            ler(QStringLiteral("[Produto001]\ncProd=A\n[DI001001]\nnDi=1\n[LADI001001001]\nnAdicao=1,5\n"));
        }).startsWith(QStringLiteral("conversão")));
}

TEST(NFeIniLeitor, Impostos)
{
    // The IPI code 77 matches no known value, so the CST stays at ipi00 and vIPI=5 is not taken.
    // For ISSQN, ValorBase is preferred to vBC, giving 100 and not 200. In the second item, orig
    // alone does not make an ICMS group and a zero ISSQN base skips that group, so the whole
    // Imposto equals a blank one.
    TNFe n = ler(QStringLiteral("[Produto001]\ncProd=A\n"
                                "[ICMS001]\nCSOSN=102\n"
                                "[IPI001]\nCST=77\nvIPI=5\n"
                                "[PISST001]\nQuantidade=3\n"
                                "[ISSQN001]\nValorBase=100\nvBC=200\ncMunFG=3550308\n"
                                "[Produto002]\ncProd=B\n[ICMS002]\norig=1\n[ISSQN002]\nvBC=0\n"));
    const TImposto &i1 = n.Det.Items(0).Imposto;
    EXPECT_EQ(i1.ICMS.CSOSN, TfscCSOSNIcms::csosn102);
    EXPECT_EQ(i1.ICMS.CST, TfscCSTIcms::cst00);
    EXPECT_EQ(i1.IPI.CST, TfscCstIpi::ipi00);
    EXPECT_TRUE(i1.IPI.vIPI.isZero());
    EXPECT_EQ(i1.PISST.qBCProd, Currency(3));
    EXPECT_EQ(i1.ISSQN.vBC, Currency(100));
    EXPECT_EQ(n.Det.Items(1).Imposto, TImposto());

    EXPECT_TRUE(erroDe([] {
                    // With a non-zero base the ISSQN group is read, and the missing cMunFG then
                    // fails to convert. The zero-base item above lacks it too but does not get
                    // that far.
                    ler(QStringLiteral("[Produto001]\ncProd=A\n[ISSQN001]\nvBC=10\n"));
                }).startsWith(QStringLiteral("conversão")));
}

TEST(NFeIniLeitor, TransporteCobrancaEPagamentos)
{
    // An unknown tPag becomes fpDinheiro and the payment is still kept. Change is held once, on
    // the pag collection, not per payment.
    TNFe n = ler(QStringLiteral("[Volume001]\nPesoBruto=12,5\n[lacres001001]\nnLacre=L1\n[vol002]\nesp=CX\n"
                                "[Duplicata001]\nNumero=001\nDataVencimento=10/04/2024\nValor=5\n"
                                "[pag001]\ntPag=ZZ\nvPag=10\nvTroco=5\n[pag002]\ntPag=03\nvTroco=0\n"
                                "[compra]\nxPed=P1\n[cana]\nsafra=2024\n[forDia001]\ndia=3\nqtde=1,25\n"));
    ASSERT_EQ(n.Transp.Vol.Count(), 2);
    EXPECT_EQ(n.Transp.Vol.Items(0).pesoB, Currency::fromRaw(125000));
    EXPECT_EQ(n.Transp.Vol.Items(0).qVol, 0);
    ASSERT_EQ(n.Transp.Vol.Items(0).Lacres.Count(), 1);
    EXPECT_EQ(n.Cobr.Dup.Items(0).vDup, Currency(5));
    ASSERT_EQ(n.pag.Count(), 2);
    EXPECT_EQ(n.pag.Items(0).tPag, TfscFormaPagamento::fpDinheiro);
    // The zero vTroco of the second payment does not overwrite the 5 of the first. In the later
    // case with 5 and then 3, the last non-zero value wins.
    EXPECT_EQ(n.pag.vTroco, Currency(5));
    EXPECT_EQ(n.compra.xPed, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(n.cana.fordia.Items(0).qtde, 1.25);
    EXPECT_EQ(ler(QStringLiteral("[pag001]\ntPag=01\nvTroco=5\n[pag002]\ntPag=01\nvTroco=3\n")).pag.vTroco,
              Currency(3));
    EXPECT_TRUE(
        erroDe([] { ler(QStringLiteral("[forDia001]\ndia=x\n")); }).startsWith(QStringLiteral("conversão")));
}

TEST(NFeIniLeitor, FalhaNoMeioDeixaOQueFoiLido)
{
    TNFe n;
    // Calls LerNFeIni directly so that n survives the exception. Item 2 is already in the tree
    // when its batch date fails to convert, and item 3 is not reached, hence the count of 2. A
    // caller that catches the error holds a partly filled tree.
    EXPECT_THROW(LerNFeIni(n, QStringLiteral("[Produto001]\ncProd=A\n[Produto002]\ncProd=B\n[Rastro002001]\n"
                                             "nLote=L\ndFab=99/99/2024\n[Produto003]\ncProd=C\n")),
                 EConvertError);
    EXPECT_EQ(n.Det.Count(), 2);
}

// --- writer ------------------------------------------------------------------------------------------

TEST(NFeIniEscritor, ChaveInvalida)
{
    // No infNFe.ID is set, so writing is refused before any text is returned. The message takes
    // its model name from config, NFCe, although the tree itself says 55.
    TNFe n;
    n.Ide.modelo = 55;
    TConfigNFeIni config;
    config.ModeloDF = TfscModeloDF::moNFCe;
    EXPECT_EQ(erroDe([&] { GerarNFeIni(n, config); }),
              QStringLiteral("NFCe Inconsistente para gerar INI. Chave Inválida."));
    EXPECT_THROW(GerarNFeIni(n), EFscNFeException);
}

TEST(NFeIniEscritor, OrdemDasSecoesDeUmaNotaSimples)
{
    const TNFe n = testes::nfceSimples();
    const QString texto = GerarNFeIni(n);
    // Compares names and order together. Moving a section in the writer breaks this list even when
    // the reader would accept the result.
    EXPECT_EQ(secoes(texto),
              QStringList({"infNFe",      "Identificacao",   "Emitente",      "Destinatario", "Produto001",
                           "ICMS001",     "ICMSUFDEST001",   "PIS001",        "COFINS001",    "Total",
                           "ISSQNtot",    "retTrib",         "Transportador", "Fatura",       "pag001",
                           "infIntermed", "DadosAdicionais", "cana",          "infRespTec",   "procNFe"}));
    EXPECT_FALSE(texto.contains(QStringLiteral("\r\n\r\n")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[infNFe]\r\nID=NFe")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nVersao=4\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nqCom=1,5\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[pag001]\r\n")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("xMotivo=\r\n")));
    // Isolates the body of [pag001]: the text after its header up to the next "[". The
    // collection's change must be the last key there.
    const QString pag = texto.section(QStringLiteral("[pag001]\r\n"), 1).section(u'[', 0, 0);
    EXPECT_TRUE(pag.endsWith(QStringLiteral("vTroco=1,25\r\n")));
    // Writing the same tree twice must give identical text, which the round-trip comparisons rely
    // on.
    EXPECT_EQ(GerarNFeIni(n), texto);
}

TEST(NFeIniEscritor, CondicoesDeEscrita)
{
    // Adds groups that are blank or only partly filled, to show which of them the writer leaves
    // out. The blank middle reference and the blank first detExport exist to create gaps in the
    // numbering.
    TNFe n = testes::nfceSimples();
    n.Ide.NFref.New().refCTe = QStringLiteral("CTE1");
    n.Ide.NFref.New();
    n.Ide.NFref.New().refNFe = QStringLiteral("NFE3");
    TDetCollectionItem &d = n.Det.Items(0);
    d.Imposto.PIS.CST = TfscCstPis::pis50;
    d.Imposto.PIS.vPIS = Currency(1);
    d.Imposto.IPI.vIPI = Currency(1);
    d.Imposto.PISST.qBCProd = Currency(1);
    d.Prod.detExport.New();
    d.Prod.detExport.New().nDraw = QStringLiteral("D2");
    d.Prod.med.New().nLote = QStringLiteral("L1");
    n.infNFe.Versao = 3.10;
    n.compra.xPed = QStringLiteral("P");
    n.Emit.xNome = QStringLiteral("LINHA 1\r\nLINHA 2");
    const QString texto = GerarNFeIni(n);
    const QStringList s = secoes(texto);
    EXPECT_TRUE(s.contains(QStringLiteral("NFRef001")));
    EXPECT_FALSE(s.contains(QStringLiteral("NFRef002")));
    // A skipped entry still uses up its number: the third reference is written as 003, not moved
    // up to 002.
    EXPECT_TRUE(s.contains(QStringLiteral("NFRef003")));
    EXPECT_FALSE(s.contains(QStringLiteral("IPI001")));
    EXPECT_FALSE(s.contains(QStringLiteral("PISST001")));
    EXPECT_FALSE(s.contains(QStringLiteral("Compra")));
    EXPECT_FALSE(s.contains(QStringLiteral("detExport001001")));
    EXPECT_TRUE(s.contains(QStringLiteral("detExport001002")));
    // The bracket right after CST=50 proves that nothing else is in the section: vPIS, set to 1
    // above, is not written.
    EXPECT_TRUE(texto.contains(QStringLiteral("[PIS001]\r\nCST=50\r\n[")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[NFRef001]\r\nTipo=CTe\r\nrefCTe=CTE1\r\n")));

    const TNFe lido = ler(texto);
    // Reading stops at the gap left by 002, so only the CTe reference comes back. In the same way
    // detExport, which starts at 002 in the text, comes back empty.
    ASSERT_EQ(lido.Ide.NFref.Count(), 1);
    EXPECT_EQ(lido.Ide.NFref.Items(0).refCTe, QStringLiteral("CTE1"));
    EXPECT_EQ(lido.Det.Items(0).Prod.detExport.Count(), 0);
    EXPECT_EQ(lido.Det.Items(0).Prod.med.Count(), 0);
    EXPECT_TRUE(lido.Det.Items(0).Imposto.PIS.vPIS.isZero());
    // INI values occupy a single line, so the line break inside the name survives only because it
    // is written in escaped form and decoded on reading.
    EXPECT_EQ(lido.Emit.xNome, QStringLiteral("LINHA 1\r\nLINHA 2"));
}

// --- round trips -------------------------------------------------------------------------------------

class NFeIniIdaEVolta : public ::testing::TestWithParam<testes::DocumentoTeste>
{
};

// INI -> tree -> INI gives the same text; the tree read back equals the tree written.
TEST_P(NFeIniIdaEVolta, IniArvoreIni)
{
    const TNFe original = GetParam().montar();
    const QString texto = GerarNFeIni(original);
    TNFe lido = ler(texto);
    EXPECT_TRUE(lido.infNFe.ID.isEmpty()); // the key is not read: generating the XML composes it
    // Restores the key by hand, since GerarNFeIni refuses a tree without a valid one and the
    // equality check below compares it too.
    lido.infNFe.ID = original.infNFe.ID;
    EXPECT_EQ(GerarNFeIni(lido), texto);
    // Needed besides the text comparison, which cannot reveal a field that the writer omits. The
    // difference listing is shown only on failure.
    EXPECT_TRUE(lido == original) << testes::diferencas(texto, GerarNFeIni(lido));
}

// The same text with decimals written with "." and the older section and key names reads into the
// same tree.
TEST_P(NFeIniIdaEVolta, FormasAntigasLeemOMesmo)
{
    const TNFe original = GetParam().montar();
    const QString texto = GerarNFeIni(original);
    const QString antigo = testes::formasAntigas(texto);
    // If the rewriting changed nothing, the rest would merely repeat the previous test, so it
    // stops here.
    ASSERT_NE(antigo, texto);
    TNFe lido = ler(antigo);
    lido.infNFe.ID = original.infNFe.ID;
    EXPECT_TRUE(lido == original) << testes::diferencas(texto, GerarNFeIni(lido));
}

// The lambda makes each document's nome part of the test name. GoogleTest requires these names to
// be unique and limited to ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documentos, NFeIniIdaEVolta, ::testing::ValuesIn(testes::documentosTeste()),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace

namespace {

TEST(NFeIniConfiguracao, ValoresDaConfiguracaoDoComponente)
{
    // Uses values that differ from those seen with a default configuration, so a setting lost on
    // the way would show. teSVCAN becomes code 6 in the INI configuration.
    TConfiguracoesNFe c;
    c.Geral.FormaEmissao = TfscTipoEmissao::teSVCAN;
    c.Geral.VersaoDF = TfscVersaoDF::ve310;
    c.Geral.ModeloDF = TfscModeloDF::moNFCe;
    c.WebServices.Ambiente = TfscTipoAmbiente::taProducao;
    const TConfigNFeIni ini = ConfigNFeIni(c);
    EXPECT_EQ(ini.FormaEmissaoCodigo, 6);
    EXPECT_EQ(ini.VersaoDF, TfscVersaoDF::ve310);
    EXPECT_EQ(ini.ModeloDF, TfscModeloDF::moNFCe);
    // The text gives only nNF, so emission type, environment and version must come from the
    // configuration: code 6 turns back into teSVCAN, and ve310 becomes 3.10.
    const TNFe n = ler(QStringLiteral("[Identificacao]\nnNF=1\n"), ini);
    EXPECT_EQ(n.Ide.tpEmis, TfscTipoEmissao::teSVCAN);
    EXPECT_EQ(n.Ide.tpAmb, TfscTipoAmbiente::taProducao);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 3.10);
}

} // namespace

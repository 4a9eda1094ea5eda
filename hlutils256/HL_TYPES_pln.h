// The aircraft definition: one plain record of every value the suite knows about an aircraft.
// The designer holds file units (ft, ft^2, lb, hp, rpm, kt); the simulator converts at load and
// then holds SI (m, m^2, kg, W, N, rad/s, m/s). Angles are degrees in both. Where the two differ the
// comment gives the simulator's unit first and the file's in brackets. The member order is fixed.
#pragma once

// Part index EN 0..18: 0..3 propellers (helicopter: 0 main rotor, 1 tail rotor), 4/5 wing 1 left/right,
// 6/7 wing 2 left/right, 8/9 horizontal stabiliser left/right, 10/11 vertical stabilisers, 12 fuselage,
// 13..16 engine nacelles, 17/18 the further bodies (tanks or floats). Parts 0..11 carry elements.
inline constexpr int PART_PROP_1 = 0;  // 0..3 propellers (helicopter: 0 main rotor, 1 tail rotor)
inline constexpr int PART_WING_L = 4, PART_WING_R = 5;    // wing 1
inline constexpr int PART_WING2_L = 6, PART_WING2_R = 7;  // wing 2
inline constexpr int PART_STAB_L = 8, PART_STAB_R = 9;    // horizontal stabiliser
inline constexpr int PART_FIN = 10, PART_FIN_2 = 11;      // vertical stabilisers
inline constexpr int PART_FUSELAGE = 12;
inline constexpr int PART_NACELLE_1 = 13;  // 13..16
inline constexpr int PART_MISC_1 = 17, PART_MISC_2 = 18;  // tanks or floats
// Engine kinds (entype).
inline constexpr int ENGINE_NONE = 0, ENGINE_PISTON = 1, ENGINE_TURBOPROP = 2, ENGINE_JET = 3;
// A yes/no value of the file: 1 is yes; anything else a damaged file holds is no.
inline int file_flag(int raw) { return raw == 1 ? 1 : 0; }
inline constexpr int PLN_PARTS = 19;
inline constexpr int PLN_LIFTING_PARTS = 12;  // parts 0..11
inline constexpr int PLN_ELS = 8;             // elements across a lifting part, element 0 at the root
inline constexpr int PLN_PROPS = 4;           // engines and their propellers
inline constexpr int PLN_STATIONS = 18;       // body stations held; the file carries 0..8
inline constexpr int PLN_FILE_STATIONS = 9;
inline constexpr int PLN_RADIALS = 8;         // radial 0 top, 2 widest on one side, 4 bottom
inline constexpr int PLN_NAME_LEN = 4096;     // texts, with their terminator: a whole system path
inline constexpr int PLN_LOCS = 9;            // panel locations 1..8; entry 0 unused
inline constexpr int PLN_AH_ROWS = 118;       // rows of the attitude-indicator clip tables
inline constexpr int PLN_FLAP_STEPS = 51;     // flap deflection steps 0..50
inline constexpr int PLN_FIRST_BODY = 12;     // bodies are parts 12..18

struct planestruct {

  // Identity and file
  int is_heli;  // 1 helicopter, 0 airplane
  char C_file[PLN_NAME_LEN];  // aircraft file name without folder; also the label that the value readers print in their error message
  char C_path[PLN_NAME_LEN];  // full path of the aircraft file
  char tailnum[PLN_NAME_LEN];  // tail number text (used by air-traffic control and shown on the panel)

  // Speeds and limits
  int asi_units;  // airspeed unit of the panel: 2 knots, otherwise miles per hour
  float Vso;  // stall speed in landing configuration (indicator unit)
  float Vs;  // stall speed clean
  float Vfe;  // maximum flap-extended speed
  float Vno;  // maximum structural cruising speed
  float Vne;  // never-exceed speed
  float Mmo;  // maximum operating Mach number
  float pex;  // pilot's eye position x, m relative to the CG (ft)
  float pey;  // pilot's eye position y, m (ft)
  float pez;  // pilot's eye position z, m relative to the CG (ft)

  // Panel and instruments
  int paneltype;  // 1 conventional panel of round instruments, 2 glass panel
  int radiotype;  // arrangement of the radio stack and the engine instruments: 1 radios in the left column, 2 the two columns swapped
  int AStype;  // airspeed-indicator style 1..3 (1 and 3 linear dial, 2 compressed dial)
  int supptype;  // supplementary instrument: 1 VOR-and-glideslope indicator, 2 stormscope, 3 moving map, 4 radar altimeter, 5 variometer, 6 weather radar, 7 radio-magnetic indicator
  int HUDtype;  // head-up display style: 1 and 3 select the two head-up display drawings, 2 draws none
  int VVItype;  // vertical-speed indicator style 1..2 (selects its scale)
  int ecam;  // 1 when the panel shows the engine display page instead of separate engine gauges
  int tape;  // 1 when engine gauges are drawn as tapes instead of dials
  float ASpwr;  // exponent of the airspeed dial's scale
  float Vmin;  // lowest speed on the airspeed dial (indicator unit)
  float Vmax;  // highest speed on the airspeed dial
  int gsx1;  // glideslope-deviation bar: x of the left column, pixels
  int gsx2;  // glideslope-deviation bar: x of the right column
  int gsw;  // glideslope-deviation bar: width, pixels
  int gsy1;  // glideslope-deviation bar: upper reference row
  int gsyc;  // glideslope-deviation bar: centre row
  int gsy2;  // glideslope-deviation bar: lower reference row
  int ah_dim_int;  // attitude indicator: height of the picture, pixels
  int ah_semidim_int;  // attitude indicator: half width, pixels
  float ah_semidim_flt;  // attitude indicator: radius of the round face, pixels
  int ah_top_prim;  // first row of the horizon clip table
  int ah_top_roll;  // first row of the round-face clip table
  int ah_bot_prim;  // last row of the horizon clip table
  int ah_bot_roll;  // last row of the round-face clip table
  int ahx1_prim[PLN_AH_ROWS];  // per row: left x limit of the horizon picture
  int ahx1_roll[PLN_AH_ROWS];  // per row: left x limit of the round face
  int ahx2_prim[PLN_AH_ROWS];  // per row: right x limit of the horizon picture
  int ahx2_roll[PLN_AH_ROWS];  // per row: right x limit of the round face
  int has_ins[PLN_LOCS];  // reserved
  int ins_of_loc[PLN_LOCS];  // instrument code in panel location 1..8 (element 0 is not used): 0 empty, 1 airspeed, 2 attitude, 3 altimeter, 4 supplementary instrument, 5 turn-and-slip, 6 horizontal situation indicator, 7 vertical speed, 8 automatic direction finder
  int ff_hydraulic;  // force-feedback option: hydraulic controls, 0/1 (read by the stall warning and the once-a-second events)
  int ff_stickshaker;  // force-feedback option: stick shaker at the stall warning, 0/1

  // Engines
  int entype;  // engine kind: 1 reciprocating, 2 turboprop, 3 jet; 0 when `numen` is 0
  int bypass;  // jet bypass kind: 0 high bypass, 1 low bypass
  int numen;  // number of engines 0..4
  float pmax;  // maximum power per engine, W (hp)
  float critalt;  // critical altitude of the engine, m (ft)
  float omegamin;  // idle engine speed, rad/s (rpm)
  float omegamax;  // maximum engine speed, rad/s (rpm)
  float omegamingreen;  // lower end of the green arc, rad/s (rpm)
  float omegamaxgreen;  // upper end of the green arc, rad/s (rpm)
  float tmax;  // maximum jet thrust per engine, N (lb)
  float spooltime;  // jet spool-up time, s
  float facejet;  // jet intake face area, m² (ft²)
  float burnerinc;  // afterburner thrust increment, N (lb)
  int revthrustEQ;  // reverse thrust fitted, 0/1
  float trotor_rat;  // tail-rotor speed ratio
  int vectEQ;  // vectored thrust fitted, 0/1
  int varpitchEQ;  // variable-pitch propellers, 0/1

  // Propellers and rotors (one entry per propeller 0..3)
  int propdir[PLN_PROPS];  // turning direction, +1 or -1
  float numblades[PLN_PROPS];  // number of blades
  float minpitch[PLN_PROPS];  // lowest blade pitch, deg
  float maxpitch[PLN_PROPS];  // highest blade pitch, deg
  float sidecant[PLN_PROPS];  // engine side cant, deg
  float vertcant[PLN_PROPS];  // engine vertical cant, deg; with vectored thrust the current thrust-vector angle
  float miprop[PLN_PROPS];  // rotating moment of inertia of the propeller, kg·m²
  float discarea[PLN_PROPS];  // propeller disc area, m²
  float ringarea[PLN_PROPS][PLN_ELS];  // area of the disc ring swept by each element, m²
  float sin_vertcant[PLN_PROPS];  // sine of `vertcant`
  float cos_vertcant[PLN_PROPS];  // cosine of `vertcant`
  float sin_sidecant[PLN_PROPS];  // sine of `sidecant`
  float cos_sidecant[PLN_PROPS];  // cosine of `sidecant`
  float des_adv[PLN_PROPS];  // propeller design advance, m (in)
  float des_rpm[PLN_PROPS];  // propeller design speed, rad/s (rpm)
  float des_vel[PLN_PROPS];  // propeller design airspeed, m/s (kt)
  char Rafl0[PLN_PARTS][PLN_NAME_LEN];  // root airfoil for the first Reynolds number
  char Rafl1[PLN_PARTS][PLN_NAME_LEN];  // root airfoil for the second Reynolds number
  char Tafl0[PLN_PARTS][PLN_NAME_LEN];  // tip airfoil for the first Reynolds number
  char Tafl1[PLN_PARTS][PLN_NAME_LEN];  // tip airfoil for the second Reynolds number

  // Lifting parts and their elements (arrays of 19 parts; only parts 0..11 are used)
  int els[PLN_PARTS];  // number of elements of the part, at most 8
  int sweep1[PLN_PARTS];  // quarter-chord sweep, deg (variable sweep: the unswept setting)
  int sweep2[PLN_PARTS];  // second sweep setting of a variable-sweep part, deg
  int sweepnow[PLN_PARTS];  // current sweep, deg
  int dihed[PLN_PARTS];  // dihedral, deg
  float semilen[PLN_PARTS];  // length of the part along its span (propeller: radius), m (ft)
  float Croot[PLN_PARTS];  // root chord, m (ft)
  float Ctip[PLN_PARTS];  // tip chord, m (ft)
  float xarm[PLN_PARTS];  // root position x, m relative to the CG (ft)
  float yarm[PLN_PARTS];  // root position y, m (ft)
  float zarm[PLN_PARTS];  // root position z, m relative to the CG (ft)
  float anginc[PLN_PARTS][PLN_ELS];  // incidence of each element, deg
  int in_wash[PLN_PARTS][PLN_PARTS][PLN_ELS];  // downwash map [washer][washee][element]: 1 when the element of the washee lies in the downwash of the washer
  int in_propwash[PLN_PARTS][PLN_PROPS][PLN_ELS];  // propwash map [part][propeller][element]: 1 when the element lies in the propeller's slipstream
  float lo_washdir[PLN_PARTS][PLN_PROPS];  // [part][propeller]: slipstream angle below which the part gets no propwash, deg
  float hi_washdir[PLN_PARTS][PLN_PROPS];  // [part][propeller]: slipstream angle above which the part gets no propwash, deg
  float max_washdir[PLN_PARTS][PLN_PROPS];  // [part][propeller]: slipstream angle of full propwash, deg
  int varsweepEQ[PLN_PARTS];  // the part has variable sweep, 0/1
  float e[PLN_PARTS];  // Oswald efficiency factor of the part, 0.5..1
  float s[PLN_PARTS][PLN_ELS];  // area of each element, m²
  float AR[PLN_PARTS];  // aspect ratio of the part (of the joined wing where two wing pairs meet)
  float mac[PLN_PARTS][PLN_ELS];  // mean aerodynamic chord of each element, m
  float delta_fac[PLN_PARTS];  // fraction of the way from 25 % to 50 % chord by which the aerodynamic centre moves
  float Re[PLN_PARTS][2][2];  // [part][root 0, tip 1][first 0, second 1 airfoil]: Reynolds number of each airfoil file, millions
  float al_D_al0[PLN_PARTS];  // factor on the angle of attack at which 2-D data are looked up
  float cl_D_cl0[PLN_PARTS];  // factor on the 2-D lift coefficient
  float cm_D_cm0[PLN_PARTS];  // factor on the 2-D moment coefficient
  float spec_wash[PLN_PARTS];  // downwash produced by the part, degrees per unit lift coefficient (before the cosine of its sweep)
  float alpha_max[PLN_PARTS];  // stall angle of the part, deg: the airfoil's value divided by `al_D_al0`
  int diffRT[PLN_PARTS];  // the tip airfoils differ from the root airfoils, 0/1
  int diffRe[PLN_PARTS];  // two Reynolds-number airfoils are blended, 0/1
  float slat_effect[PLN_PARTS];  // factor by which full slat extension stretches the coefficient data along the angle of attack
  int ailn[PLN_PARTS][PLN_ELS];  // element is an aileron (parts 4..7)
  int ailnEQ;  // some existing part has an aileron element
  int splr[PLN_PARTS][PLN_ELS];  // element is a spoiler (parts 4..7)
  int splrEQ;  // some existing part has a spoiler element
  int flap[PLN_PARTS][PLN_ELS];  // element is a flap (parts 4..9)
  int flapEQ;  // some existing part has a flap element
  int slat[PLN_PARTS][PLN_ELS];  // element has a slat (parts 4..9)
  int slatEQ;  // some existing part has a slat element
  int sbrk[PLN_PARTS][PLN_ELS];  // element is a speedbrake (parts 4..7)
  int sbrkEQ;  // some existing part has a speedbrake element
  int drud[PLN_PARTS][PLN_ELS];  // element is a drag rudder (brake-yaw, parts 4..7)
  int drudEQ;  // some existing part has a drag-rudder element
  int elev[PLN_PARTS][PLN_ELS];  // element is an elevator (parts 8, 9)
  int elevEQ;  // some existing part has an elevator element
  int rudd[PLN_PARTS][PLN_ELS];  // element is a rudder (parts 10, 11)
  int ruddEQ;  // some existing part has a rudder element

  // Flap data and tail
  float slat_inc;  // angle of attack added by full slats, deg
  int con_smooth;  // control-smoothing option, compared with 1, 2 and 3 by the control-effect computation
  int fwd_foil;  // index of the most forward lifting part of 4..11
  int hstabtype;  // 0 stabilizer with elevator, 1 stabilator (all-moving tail)
  float hstbtrimmax;  // stabilizer trim travel, deg; replaced by 0.5 (airplane) or 1.0 (helicopter) when there is no stabilizer trim
  char flap_str[PLN_NAME_LEN];  // flap file name
  float clflap[PLN_FLAP_STEPS];  // lift-coefficient increment of the flap at deflection step 0..50
  float cdflap[PLN_FLAP_STEPS];  // drag-coefficient increment
  float cmflap[PLN_FLAP_STEPS];  // moment-coefficient increment

  // Fitted equipment and control geometry
  int puffEQ;  // reaction-control puffers fitted (any puffer moment above 0)
  int fbrkEQ;  // fuselage speedbrake fitted (`speedbrake_area` above 0.01 m²)
  int chuteEQ;  // drag chute fitted (`chute_area` above 0.01 m²)
  int jatoEQ;  // JATO fitted (`jatodur` above 0.1 s)
  int collectEQ;  // collective pitch control (helicopters)
  int jettisonEQ;  // jettisonable load fitted (`m_jettison` above 0.1 kg)
  int flyingstabEQ;  // the whole horizontal stabilizer trims (airplanes whose trim travel exceeds 0.01 deg)
  float ailn_crat;  // aileron chord as a fraction of the element chord
  float ailn_up;  // aileron travel up, deg
  float ailn_dn;  // aileron travel down, deg
  float elev_crat;  // elevator chord fraction
  float elev_up;  // elevator travel up, deg
  float elev_dn;  // elevator travel down, deg
  float rudd_crat;  // rudder chord fraction
  float rudd_def;  // rudder travel each way, deg
  float splr_crat;  // spoiler chord fraction
  float splr_def;  // spoiler travel, deg
  float drud_crat;  // drag-rudder chord fraction
  float drud_def;  // drag-rudder travel, deg
  float sbrk_crat;  // speedbrake chord fraction
  float sbrk_def;  // speedbrake travel, deg

  // Bodies (fuselage, nacelles, further bodies)
  float fuse_cd;  // drag coefficient of the fuselage
  int fusewash;  // the fuselage sits in the propwash, 0/1
  float fusexcent;  // x of the centroid of the fuselage's wetted area, m relative to the CG
  float fusezcent;  // z of that centroid, m relative to the CG
  float fuse_s_frn;  // fuselage frontal area, m²
  float fuse_s_sid;  // fuselage side area, m²
  float fuse_s_top;  // fuselage top area, m²
  float nace_s;  // frontal area of one engine nacelle, m²
  int nace_eq;  // engine nacelles fitted, 0/1
  float misc_s;  // frontal area of one further body, m²
  int misc_eq;  // further bodies fitted, 0/1
  float misc_x;  // further body position x, m relative to the CG (ft)
  float misc_y;  // further body position y, m (ft)
  float misc_z;  // further body position z, m relative to the CG (ft)
  float body_r[PLN_PARTS];  // designer's shaping radius of bodies 12, 13 and 17
  float body_x[PLN_PARTS][PLN_STATIONS][PLN_RADIALS];  // body surface points: x, m (ft); fuselage points relative to the CG
  float body_y[PLN_PARTS][PLN_STATIONS][PLN_RADIALS];  // body surface points: y, m (ft)
  float body_z[PLN_PARTS][PLN_STATIONS][PLN_RADIALS];  // body surface points: z, m (ft); fuselage points relative to the CG

  // Mass and balance
  float cgx;  // centre of gravity x from the reference point (ft)
  float cgz;  // centre of gravity z from the reference point (ft)
  float Jxx_unitmass;  // squared radius of gyration in roll, m²
  float Jyy_unitmass;  // squared radius of gyration in pitch, m²
  float Jzz_unitmass;  // squared radius of gyration in yaw, m²
  float m_empty;  // empty mass, kg (lb)
  float m_max;  // maximum mass, kg (lb)
  float m_fuel;  // fuel capacity, kg (lb)
  float m_jettison;  // jettisonable load capacity, kg (lb)

  // Landing gear
  int gearEQ;  // wheeled gear fitted, 0/1
  int retractEQ;  // retractable gear, 0/1 (forced 0 without gear)
  int skidEQ;  // skid fitted, 0/1
  float nwsteer;  // nose-wheel steering angle, deg; negative for a tail wheel
  float sgear;  // gear drag area, m² (ft²)
  float ngearx;  // nose (or tail) wheel contact point x, m relative to the CG (ft)
  float ngearz;  // nose wheel contact point z, m relative to the CG, lowered by its static compression (ft)
  float mgearx;  // main wheels contact point x, m relative to the CG (ft)
  float mgeary;  // main wheels lateral distance from the centre line, m (ft)
  float mgearz;  // main wheels contact point z, m relative to the CG, lowered by the static compression (ft)
  float skidx;  // front end of the skid x, m relative to the CG (ft)
  float skidy;  // skid lateral distance from the centre line, m (ft)
  float skidz;  // skid z, m relative to the CG (ft)
  float skidl;  // skid length (aft of its front end), m (ft)
  int nwsteerEQ;  // nose-wheel steering fitted (`nwsteer` not 0)
  float ngearcon;  // nose-gear spring constant, N/m
  float ngeardmp;  // nose-gear damping constant
  float mgearcon;  // main-gear spring constant per side, N/m
  float mgeardmp;  // main-gear damping constant
  float skidcon;  // skid spring constant, N/m
  float skiddmp;  // skid damping constant
  float h_eqlbm;  // height of the CG above the ground when resting on the gear, m
  float the_eqlbm;  // pitch attitude when resting on the gear, deg 0..360

  // JATO, special controls and vertical take-off
  float jatox;  // JATO position x, m relative to the CG (ft)
  float jatoz;  // JATO position z, m relative to the CG (ft)
  float jatotheta;  // JATO thrust angle, deg
  float jatothrust;  // JATO thrust, N (lb)
  float jatodur;  // JATO burn time, s
  float stabroll;  // horizontal-stabilizer deflection per unit roll command, deg
  float ailpitch;  // aileron deflection per unit pitch command, deg
  float ailflaps;  // aileron droop at full flap, deg
  int antiiceEQ;  // anti-ice fitted
  int arrestingEQ;  // arresting hook fitted
  int bitchinbettyEQ;  // spoken warning system fitted
  int autosbrkEQ;  // automatic speedbrake
  int autofbrkEQ;  // automatic fuselage speedbrake
  int autosweepEQ;  // automatic wing sweep
  int autoslatEQ;  // automatic slats
  float speedbrake_area;  // fuselage speedbrake area, m² (ft²)
  float chute_area;  // drag-chute area, m² (ft²)
  float elevcyclic;  // rotor cyclic pitch per unit pitch command, deg
  float ailncyclic;  // rotor cyclic pitch per unit roll command, deg
  float puffL;  // roll puffer moment, N·m (ft·lb)
  float puffM;  // pitch puffer moment, N·m (ft·lb)
  float puffN;  // yaw puffer moment, N·m (ft·lb)
  float AShiV;  // speed from which set 2 applies alone, kt; at least `ASloV` + 1
  float ASloV;  // speed up to which set 1 applies alone, kt
  float ASmaxp1;  // set 1 pitch: pitch rate asked for at full stick, deg/s
  float ASp1;  // set 1 pitch gain
  float ASmaxp2;  // set 2 pitch: angle of attack asked for at full stick, deg
  float ASp2;  // set 2 pitch gain
  float ASmaxh1;  // set 1 yaw: yaw rate asked for at full pedal, deg/s
  float ASh1;  // set 1 yaw gain
  float ASmaxh2;  // set 2 yaw: sideslip asked for at full pedal, deg
  float ASh2;  // set 2 yaw gain
  float ASmaxr1;  // set 1 roll: roll rate asked for at full stick, deg/s
  float ASr1;  // set 1 roll gain
  float ASmaxr2;  // set 2 roll: roll rate asked for at full stick, deg/s
  float ASr2;  // set 2 roll gain
};

extern planestruct pln;
